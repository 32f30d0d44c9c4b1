/*
 * Checks MakeStatements, which turns a block's shape code and XML record into quoted statement
 * lines, and the QuoteStatement and UnquoteLine pair. StatementsOf writes a record for a kind from
 * chosen fields, so each case states only the fields it needs. The tables cover every kind's
 * default record, field values that are missing or malformed, which fields are unescaped, and
 * shapes that yield no statement.
 */
#include <gtest/gtest.h>

#include "core/chart/kind_table.h"
#include "core/chart/record.h"
#include "core/codegen/statement_line.h"
#include "core/codegen/statements.h"
#include "core/text/big5.h"
#include "core/xml/reader.h"

using namespace varnoki;
using chart::Kind;
using codegen::MakeStatements;
using Lines = std::vector<std::string>;

namespace {

// Uses the kind's own shape code, so shape and type attribute agree here; the mismatched pair has
// its own test.
Lines StatementsOf(Kind kind, const chart::RecordFields& fields) {
    return MakeStatements(chart::ShapeCodeOf(kind), chart::WriteRecord(kind, fields));
}

}  // namespace

TEST(StatementLine, QuotesAndUnquotes) {
    struct Case {
        std::string statement;
        std::string line;
    };
    // Quoting doubles each inner quote and wraps the result, so a statement of one quote becomes
    // four quote characters.
    const Case cases[] = {
        {"FDX", R"("FDX")"},
        {R"(IF A="x" THEN label: a)", R"("IF A=""x"" THEN label: a")"},
        {R"(")", R"("""")"},
        {"", R"("")"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.statement);
        EXPECT_EQ(codegen::QuoteStatement(c.statement), c.line);
        // The empty statement is the one that does not come back: its line stands for itself.
        EXPECT_EQ(codegen::UnquoteLine(c.line), c.statement.empty() ? c.line : c.statement);
    }
    EXPECT_EQ(codegen::UnquoteLine(R"("ab"cd)"), "ab") << "text after the closing quote is ignored";
    EXPECT_EQ(codegen::UnquoteLine(R"("ab)"), "ab") << "an unclosed quote runs to the end";
    EXPECT_EQ(codegen::UnquoteLine("label: a"), "label: a") << "an unquoted line is its own statement";
}

TEST(MakeStatements, DefaultRecordOfEveryKind) {
    struct Case {
        Kind kind;
        Lines lines;
    };
    const Case cases[] = {
        {Kind::Drive, {R"("FDX")"}},
        {Kind::Turn, {R"("LTX")"}},
        {Kind::StartMotors, {R"("MOTOR 0,0")"}},
        {Kind::StopMotors, {R"("STX")"}},
        {Kind::Delay, {R"("WAIT 0")"}},
        {Kind::Melody, {R"("PLAY ")"}},  // keycmd 0 reads as false: no KEY line
        {Kind::LoopHead, {R"("FOR A=1 TO 1")"}},
        {Kind::LoopTail, {R"("NEXT A")"}},
        {Kind::Label, {R"("label: ")"}},
        {Kind::Jump, {R"("GOTO label: ")"}},
        {Kind::ConditionalJump, {R"("IF  THEN label: ")"}},
        {Kind::End, {R"("END")"}},
        {Kind::Led, {R"("LED 7")"}},
        {Kind::PortDirection, {R"("DDRA 0")"}},
        {Kind::PortInput, {R"("A=PINA")"}},
        {Kind::PortOutput, {R"("PORTA 0")"}},
        {Kind::Servo, {R"("SERVOE 9,9,9,9,9,1")"}},
        {Kind::Expression, {R"("")"}},
        {Kind::SwitchSensor, {R"("A=PC0")"}},
        {Kind::AnalogSensor, {R"("A=ADC0")"}},
        {Kind::SubroutineStart, {R"("sub: ")"}},
        {Kind::SubroutineEnd, {R"("RETURN")"}},
        {Kind::Call, {R"("GOSUB sub: ")"}},
        {Kind::Voice, {R"("VOICEX 0")"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(chart::NumberOf(c.kind));
        // Each kind's default record must give exactly the listed lines; the trace shows the
        // kind's number to find a failing row.
        EXPECT_EQ(MakeStatements(chart::ShapeCodeOf(c.kind), chart::BuildDefaultRecord(c.kind)), c.lines);
    }
}

// Variable fields map to letters as 'A' plus the value: 1 gives B, 2 gives C, 25 gives Z, and a
// LoopHead without a var field shows '@', the character before 'A'. Port and register fields map
// the same way, 1 to B, 2 to C, 3 to D.
TEST(MakeStatements, FieldValuesAndMissingFields) {
    struct Case {
        Kind kind;
        chart::RecordFields fields;
        Lines lines;
    };
    // StopMotors mode 1 gives MOTOR 0,0, and a missing or out-of-range mode gives an empty line.
    // Servo without its sixth value ends in -1. SwitchSensor index 0 to 4 gives PCn, 5 gives MIC,
    // and 6 or -1 give PCX.
    const Case cases[] = {
        // Melody: the key line comes first and only when keycmd is on; missing or empty means on.
        {Kind::Melody, {{"key", "3"}, {"keycmd", "-1"}, {"content", "A402"}}, {R"("KEY 3")", R"("PLAY A402")"}},
        {Kind::Melody, {{"key", "3"}, {"content", "A402"}}, {R"("KEY 3")", R"("PLAY A402")"}},
        {Kind::Melody, {{"key", "3"}, {"keycmd", ""}, {"content", "A402"}}, {R"("KEY 3")", R"("PLAY A402")"}},
        {Kind::Melody, {{"key", "3"}, {"keycmd", "False"}, {"content", "A402"}}, {R"("PLAY A402")"}},
        {Kind::Melody, {{"keycmd", "-1"}}, {R"("KEY -1")", R"("PLAY ")"}},
        // Drive and turn copy the wait as text; a mode outside 0..3 gives one empty line.
        {Kind::Drive, {{"mode", "1"}, {"wait", "0"}}, {R"("BKX")"}},
        {Kind::Drive, {{"mode", "2"}, {"wait", "150"}}, {R"("FD 150")"}},
        {Kind::Drive, {{"mode", "2"}}, {R"("FD ")"}},
        {Kind::Drive, {{"mode", "3"}, {"wait", "abc"}}, {R"("BK abc")"}},
        {Kind::Drive, {{"wait", "5"}}, {R"("")"}},
        {Kind::Drive, {{"mode", "4"}, {"wait", "5"}}, {R"("")"}},
        {Kind::Turn, {{"mode", "1"}, {"wait", "0"}}, {R"("RTX")"}},
        {Kind::Turn, {{"mode", "2"}, {"wait", "7"}}, {R"("LT 7")"}},
        {Kind::Turn, {{"mode", "3"}, {"wait", "20"}}, {R"("RT 20")"}},
        {Kind::Turn, {{"mode", "x"}}, {R"("")"}},
        {Kind::StopMotors, {{"mode", "1"}}, {R"("MOTOR 0,0")"}},
        {Kind::StopMotors, {}, {R"("")"}},
        {Kind::StopMotors, {{"mode", "4"}}, {R"("")"}},
        // The delay is read as an integer and printed again.
        {Kind::Delay, {{"wait", "abc"}}, {R"("WAIT -1")"}},
        {Kind::Delay, {}, {R"("WAIT -1")"}},
        {Kind::Delay, {{"wait", "-20"}}, {R"("WAIT -20")"}},
        {Kind::StartMotors, {{"motorL", "-255"}, {"motorR", "255"}}, {R"("MOTOR -255,255")"}},
        {Kind::LoopHead, {{"times", "3"}}, {R"("FOR @=1 TO 3")"}},
        {Kind::LoopTail, {{"var", "25"}}, {R"("NEXT Z")"}},
        {Kind::Label, {{"label", "loop"}}, {R"("label: loop")"}},
        {Kind::Jump, {{"label", "loop"}}, {R"("GOTO label: loop")"}},
        {Kind::ConditionalJump, {{"condition", "A&lt;5"}, {"label", "a"}}, {R"("IF A<5 THEN label: a")"}},
        {Kind::ConditionalJump, {{"condition", "A=&quot;x&quot;"}, {"label", "a"}}, {R"("IF A=""x"" THEN label: a")"}},
        {Kind::Led, {{"led", "5"}}, {R"("LED 5")"}},
        {Kind::PortDirection, {{"ddr", "3"}, {"data", "255"}}, {R"("DDRD 255")"}},
        {Kind::PortInput, {{"var", "2"}, {"port", "1"}}, {R"("C=PINB")"}},
        {Kind::PortOutput, {{"port", "2"}, {"data", "7"}}, {R"("PORTC 7")"}},
        {Kind::Servo,
         {{"data1", "1"}, {"data2", "2"}, {"data3", "3"}, {"data4", "4"}, {"data5", "5"}},
         {R"("SERVOE 1,2,3,4,5,-1")"}},
        {Kind::Expression, {{"command", "A=B&lt;&gt;1"}}, {R"("A=B<>1")"}},
        {Kind::SwitchSensor, {{"var", "1"}, {"index", "4"}}, {R"("B=PC4")"}},
        {Kind::SwitchSensor, {{"var", "1"}, {"index", "5"}}, {R"("B=MIC")"}},
        {Kind::SwitchSensor, {{"var", "1"}, {"index", "6"}}, {R"("B=PCX")"}},
        {Kind::SwitchSensor, {{"var", "1"}, {"index", "-1"}}, {R"("B=PCX")"}},
        {Kind::AnalogSensor, {{"var", "25"}, {"index", "3"}}, {R"("Z=ADC3")"}},
        {Kind::SubroutineStart, {{"sub", "s"}}, {R"("sub: s")"}},
        {Kind::Call, {{"sub", "s"}}, {R"("GOSUB sub: s")"}},
        {Kind::Voice, {{"index", "12"}}, {R"("VOICEX 12")"}},
    };
    // The trace prints the written record, so the fields of a failing case are visible.
    for (const Case& c : cases) {
        SCOPED_TRACE(chart::WriteRecord(c.kind, c.fields));
        EXPECT_EQ(StatementsOf(c.kind, c.fields), c.lines);
    }
}

TEST(MakeStatements, OnlyTheEscapedFieldsAreDecoded) {
    // A label stored as typed keeps a literal "&amp;"; the conditional jump and the expression decode.
    EXPECT_EQ(StatementsOf(Kind::Label, {{"label", "a&amp;b"}}), Lines{R"("label: a&amp;b")"});
    EXPECT_EQ(StatementsOf(Kind::ConditionalJump, {{"condition", "1"}, {"label", "a&amp;b"}}),
              Lines{R"("IF 1 THEN label: a&b")"});
    // Numeric character references in the command are decoded too: &#65; becomes A.
    EXPECT_EQ(StatementsOf(Kind::Expression, {{"command", "PLAY &#65;"}}), Lines{R"("PLAY A")"});
}

// The name goes in raw for the label and escaped for the jump, and both lines must carry the same
// Big5 bytes, so definition and reference can match.
TEST(MakeStatements, Big5LabelMatchesBetweenDefinitionAndConditionalJump) {
    const std::string name = text::Big5("迴圈").bytes();
    const Lines definition = StatementsOf(Kind::Label, {{"label", name}});
    const Lines jump = StatementsOf(Kind::ConditionalJump, {{"condition", "A=1"}, {"label", chart::EscapeValue(name)}});
    ASSERT_EQ(definition.size(), 1u);
    ASSERT_EQ(jump.size(), 1u);
    EXPECT_EQ(definition[0], "\"label: " + name + "\"");
    EXPECT_EQ(jump[0], "\"IF A=1 THEN label: " + name + "\"");
}

// A Drive shape with a record whose type is Delay still reads mode 1 as the Drive statement BKX.
TEST(MakeStatements, ShapeCodeChoosesTheStatementNotTheTypeAttribute) {
    EXPECT_EQ(MakeStatements(chart::ShapeCodeOf(Kind::Drive),
                             chart::WriteRecord(Kind::Delay, {{"mode", "1"}, {"wait", "3"}})),
              Lines{R"("BKX")"});
}

TEST(MakeStatements, ShapesWithoutStatementYieldNothingAndReadNoRecord) {
    // The record breaks off, so any parse throws; a shape that yields nothing must therefore never
    // read it.
    const std::string broken = "<CtrlNode type=";
    // 583 and 584 would be the reserved 7 and 8, 576 and 603 the numbers just outside the kinds.
    for (int shape : {chart::kStartShapeCode, chart::kEndShapeCode, chart::kSpotShapeCode, 583, 584, 576, 603, 0, -1}) {
        SCOPED_TRACE(shape);
        EXPECT_TRUE(MakeStatements(shape, broken).empty());
    }
    // End of program and end of subroutine read no field, so their record is never parsed.
    EXPECT_EQ(MakeStatements(chart::ShapeCodeOf(Kind::End), broken), Lines{R"("END")"});
    EXPECT_EQ(MakeStatements(chart::ShapeCodeOf(Kind::SubroutineEnd), broken), Lines{R"("RETURN")"});
    // A Drive reads mode and wait, so the same record raises the XML reader's ParseError instead
    // of giving an empty result.
    EXPECT_THROW(MakeStatements(chart::ShapeCodeOf(Kind::Drive), broken), xml::ParseError);
}
