// What a block says about itself besides its caption: the statements its tooltip shows and the
// short parameter text drawn under its caption.

#include <gtest/gtest.h>

#include <QString>
#include <set>

#include "core/chart/kind_table.h"
#include "core/chart/parameter_text.h"
#include "core/chart/record.h"
#include "core/codegen/block_summary.h"
#include "core/text/big5.h"

using namespace varnoki;
using chart::FieldValue;
using chart::Kind;

namespace {

// Builds record text from values given in the kind's field order, as the kind table writes it.
std::string RecordOf(Kind kind, const std::vector<FieldValue>& values) {
    return chart::WriteFields(*chart::FindKind(kind), values);
}

// Expected texts are UTF-8 literals, turned into QString to compare with what the summaries
// return.
QString U(const char* utf8) { return QString::fromUtf8(utf8); }

}  // namespace

TEST(BlockSummary, EveryKindSaysWhatItDoes) {
    struct Case {
        Kind kind;
        std::vector<FieldValue> fields;
        const char* statements;
        const char* parameter;
    };
    const std::string big5Label = text::Big5("終點").bytes();
    // One case per named kind. StatementSummary gives the program statements a block stands for,
    // and ParameterText the short text under its caption, both from the shape code and the record.
    // Melody adds its notes in numbered notation on a second line, and Label, Expression, End,
    // Voice and the subroutine blocks have empty parameter text.
    const Case cases[] = {
        {Kind::Drive, {2, 2000}, "FD 2000", "2000"},
        {Kind::Turn, {1, 0}, "RTX", "右轉"},
        {Kind::StartMotors, {100, -50}, "MOTOR 100,-50", "左 100 右 -50"},
        {Kind::StopMotors, {1}, "MOTOR 0,0", "啟動電機"},
        {Kind::Delay, {500}, "WAIT 500", "500"},
        {Kind::Melody, {2, true, std::string("81A1C1")}, "KEY 2 / PLAY 81A1C1\n簡譜：3 5 7", "81A1C1"},
        {Kind::LoopHead, {4, 1}, "FOR B=1 TO 4", "×4 (B)"},
        {Kind::LoopTail, {1}, "NEXT B", "(B)"},
        {Kind::Label, {std::string("L1")}, "label: L1", ""},
        {Kind::Jump, {big5Label}, "GOTO label: 終點", "→ 終點"},
        {Kind::ConditionalJump, {std::string("A<3"), std::string("L1")}, "IF A<3 THEN label: L1", "A<3 → L1"},
        {Kind::End, {}, "END", ""},
        {Kind::Led, {5}, "LED 5", "5"},
        {Kind::PortDirection, {1, 255}, "DDRB 255", "B 255"},
        {Kind::PortInput, {2, 0}, "C=PINA", "C=PINA"},
        {Kind::PortOutput, {1, 15}, "PORTB 15", "B 15"},
        {Kind::Servo, {1, 2, 3, 4, 5, 2}, "SERVOE 1,2,3,4,5,2", "1,2,3,4,5 (2)"},
        {Kind::Expression, {std::string("A=A+1")}, "A=A+1", ""},
        {Kind::SwitchSensor, {0, 5}, "A=MIC", "A=MIC"},
        {Kind::AnalogSensor, {3, 2}, "D=ADC2", "D=ADC2"},
        {Kind::SubroutineStart, {std::string("go")}, "sub: go", ""},
        {Kind::SubroutineEnd, {}, "RETURN", ""},
        {Kind::Call, {std::string("go")}, "GOSUB sub: go", ""},
        {Kind::Voice, {3}, "VOICEX 3", ""},
    };
    // Collecting the kinds tried lets the loop below fail when a named kind has no case.
    std::set<Kind> covered;
    for (const Case& c : cases) {
        SCOPED_TRACE(chart::NumberOf(c.kind));
        const std::string record = RecordOf(c.kind, c.fields);
        EXPECT_EQ(codegen::StatementSummary(chart::ShapeCodeOf(c.kind), record), U(c.statements));
        EXPECT_EQ(chart::ParameterText(chart::ShapeCodeOf(c.kind), record), U(c.parameter));
        covered.insert(c.kind);
    }
    for (const chart::KindRow& row : chart::KindRows())
        if (!row.reserved()) {
            EXPECT_TRUE(covered.contains(row.kind)) << "no case for kind " << row.Number();
        }
}

TEST(BlockSummary, DriveAndTurnShowTheirModeAndTime) {
    struct Case {
        Kind kind;
        int mode;
        const char* parameter;
    };
    // Every case passes 750 as the time. For Drive, modes 0 and 1 show only the direction, mode 2
    // only the time and mode 3 both; for Turn, modes 2 and 3 show direction and time. A mode
    // outside these shows nothing.
    const Case cases[] = {
        {Kind::Drive, 0, "前進"},     {Kind::Drive, 1, "后退"},    {Kind::Drive, 2, "750"},
        {Kind::Drive, 3, "后退 750"}, {Kind::Drive, 4, ""},        {Kind::Turn, 0, "左轉"},
        {Kind::Turn, 2, "左轉 750"},  {Kind::Turn, 3, "右轉 750"}, {Kind::Turn, -1, ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << chart::NumberOf(c.kind) << " mode " << c.mode);
        EXPECT_EQ(chart::ParameterText(chart::ShapeCodeOf(c.kind), RecordOf(c.kind, {c.mode, 750})), U(c.parameter));
    }
}

TEST(BlockSummary, WhatIsNoBlockOrCannotBeReadSaysSo) {
    // The spot shape is no block, so both texts are empty. A record that will not parse gives the
    // statement summary a fixed message but leaves the parameter text empty.
    EXPECT_EQ(codegen::StatementSummary(chart::kSpotShapeCode, ""), QString());
    EXPECT_EQ(chart::ParameterText(chart::kSpotShapeCode, ""), QString());
    EXPECT_EQ(codegen::StatementSummary(chart::ShapeCodeOf(Kind::Drive), "<CtrlNode"), U("參數記錄無法讀取"));
    EXPECT_EQ(chart::ParameterText(chart::ShapeCodeOf(Kind::Drive), "<CtrlNode"), QString());
    // A loop variable out of range names the character the board would see, as the statement does.
    EXPECT_EQ(chart::ParameterText(chart::ShapeCodeOf(Kind::LoopHead), RecordOf(Kind::LoopHead, {3, -1})), U("×3 (@)"));
}

TEST(MelodyDigits, NotesInNumberedNotation) {
    struct Case {
        int range;
        const char* content;
        const char* digits;
    };
    // Content is read as two-byte notes, each named by its digit within the range: the lower
    // octave gets a dot below, the upper a dot above, the top note two dots, and rests show 0. An
    // unknown range or a non-digit first byte gives '?', and an odd last byte is dropped.
    const Case cases[] = {
        {0, "1174", "1\u0323 7\u0323"},  // the low octave, dot below
        {0, "8FF1", "1 1\u0307"},        // middle, then high with a dot above
        {7, "F2", "1\u0308"},            // the top note, two dots above
        {3, "0402", "0 0"},              // rests
        {9, "81", "?"},                  // no such range: no pitch can be named
        {0, "G1", "?"},                  // not a pitch digit
        {2, "A4a", "5"},                 // a trailing odd byte is no note
        {0, "", ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.content);
        EXPECT_EQ(codegen::MelodyDigits(c.range, c.content), U(c.digits));
    }
}
