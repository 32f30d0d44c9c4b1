/*
 * Checks how blocks become numbered program text. A fixed header line is numbered 10 and each
 * block's statements follow in steps of ten. Label and subroutine definitions are dropped but keep
 * their number, and references to them are rewritten to that number. Small helpers build one
 * BlockSource per kind from a record written by chart::WriteRecord, and the tests compare whole
 * outputs for worked cases, error messages and a real Chart. A randomized test checks
 * NumberProgramText against NumberByFullScan, a slow replacement that searches every line anew for
 * every definition.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <cctype>
#include <random>

#include "core/chart/chart.h"
#include "core/chart/kind_table.h"
#include "core/chart/record.h"
#include "core/codegen/program_text.h"
#include "core/codegen/statement_line.h"
#include "core/error.h"
#include "core/text/big5.h"

using namespace varnoki;
using chart::Kind;
using codegen::BlockSource;
using codegen::GenerateProgramText;
using codegen::NumberProgramText;
using Lines = std::vector<std::string>;

namespace {

// Every helper goes through here, so each block carries its kind's shape code, a record holding
// only the given fields, and the same caption; only the error test replaces caption and record
// afterwards.
BlockSource Block(Kind kind, const chart::RecordFields& fields = {}) {
    return {chart::ShapeCodeOf(kind), chart::WriteRecord(kind, fields), text::Big5("block")};
}
BlockSource Drive() { return Block(Kind::Drive, {{"mode", "0"}, {"wait", "0"}}); }
BlockSource Label(const std::string& name) { return Block(Kind::Label, {{"label", name}}); }
BlockSource Jump(const std::string& name) { return Block(Kind::Jump, {{"label", name}}); }
// The condition and label of a conditional jump are escaped because the statement maker decodes
// those fields, while Label stores its name as typed.
BlockSource JumpIf(const std::string& condition, const std::string& name) {
    return Block(Kind::ConditionalJump,
                 {{"condition", chart::EscapeValue(condition)}, {"label", chart::EscapeValue(name)}});
}
// The command is escaped for the same reason; a command beginning with "label: " or "sub: " yields
// a line that reads as a definition.
BlockSource Expression(const std::string& command) {
    return Block(Kind::Expression, {{"command", chart::EscapeValue(command)}});
}
BlockSource SubStart(const std::string& name) { return Block(Kind::SubroutineStart, {{"sub", name}}); }
BlockSource SubEnd() { return Block(Kind::SubroutineEnd); }
BlockSource Call(const std::string& name) { return Block(Kind::Call, {{"sub", name}}); }
BlockSource End() { return Block(Kind::End); }

Lines Generate(const std::vector<BlockSource>& blocks) { return GenerateProgramText(blocks); }

}  // namespace

TEST(GenerateProgramText, WorkedExampleLeavesTheLabelsNumberOut) {
    EXPECT_EQ(Generate({Drive(), Label("a"), JumpIf("A<5", "a"), End()}),
              (Lines{R"(10 REM "VARNOKI")", R"(20 REM "FDX")", R"(40 REM "IF A<5 THEN 30")", R"(50 REM "END")"}));
}

// The GOSUB points at 40, the dropped subroutine definition; the first printed line after it is
// WAIT 100 at 50.
TEST(GenerateProgramText, SubroutineExample) {
    EXPECT_EQ(Generate({Call("s"), End(), SubStart("s"), Block(Kind::Delay, {{"wait", "100"}}), SubEnd()}),
              (Lines{R"(10 REM "VARNOKI")", R"(20 REM "GOSUB 40")", R"(30 REM "END")", R"(50 REM "WAIT 100")",
                     R"(60 REM "RETURN")"}));
}

// With no blocks only the header line is left, numbered 10.
TEST(GenerateProgramText, ChartWithoutBlocksIsTheHeaderAlone) { EXPECT_EQ(Generate({}), Lines{R"(10 REM "VARNOKI")"}); }

TEST(GenerateProgramText, LabelCases) {
    struct Case {
        const char* what;
        std::vector<BlockSource> blocks;
        Lines program;
    };
    // Each case gives the whole expected program, numbered by position with the header as 10.
    // Tracing the shorter-name case: "label: a" at 20 is found inside "GOTO label: ab" and gives
    // "GOTO 20b", after which "label: ab" matches nothing.
    const Case cases[] = {
        {"a label defined twice: both dropped, references get the first",
         {Label("a"), Jump("a"), Label("a"), Jump("a")},
         {R"(10 REM "VARNOKI")", R"(30 REM "GOTO 20")", R"(50 REM "GOTO 20")"}},
        {"names that differ in case share the number of the first definition",
         {Jump("a"), Label("A"), Label("a"), Jump("A")},
         {R"(10 REM "VARNOKI")", R"(20 REM "GOTO 30")", R"(50 REM "GOTO 30")"}},
        {"a label as the last block numbers past the end of the text",
         {Jump("z"), Drive(), Label("z")},
         {R"(10 REM "VARNOKI")", R"(20 REM "GOTO 40")", R"(30 REM "FDX")"}},
        {"two definitions in a row leave a gap of 20",
         {Drive(), Label("a"), SubStart("s"), Jump("a"), Call("s")},
         {R"(10 REM "VARNOKI")", R"(20 REM "FDX")", R"(50 REM "GOTO 30")", R"(60 REM "GOSUB 40")"}},
        {"an expression that begins with the label prefix is a definition",
         {Jump("x"), Expression("label: x"), Expression("sub: y"), Call("y")},
         {R"(10 REM "VARNOKI")", R"(20 REM "GOTO 30")", R"(50 REM "GOSUB 40")"}},
        {"a shorter name rewrites the longer name's reference first and keeps its rest",
         {Label("a"), Label("ab"), Jump("ab"), JumpIf("B>1", "a")},
         {R"(10 REM "VARNOKI")", R"(40 REM "GOTO 20b")", R"(50 REM "IF B>1 THEN 20")"}},
        {"the longer name defined first keeps its own references",
         {Label("ab"), Label("a"), Jump("ab"), Jump("a")},
         {R"(10 REM "VARNOKI")", R"(40 REM "GOTO 20")", R"(50 REM "GOTO 30")"}},
        {"an undefined reference stays as it is",
         {Jump("x"), Call("t"), Label("y")},
         {R"(10 REM "VARNOKI")", R"(20 REM "GOTO label: x")", R"(30 REM "GOSUB sub: t")"}},
        {"labels and subroutines of the same name are different things",
         {Label("s"), SubStart("s"), Jump("s"), Call("s")},
         {R"(10 REM "VARNOKI")", R"(40 REM "GOTO 20")", R"(50 REM "GOSUB 30")"}},
        {"an empty name matches every reference of its kind",
         {Label(""), Jump("x"), Call("y")},
         {R"(10 REM "VARNOKI")", R"(30 REM "GOTO 20x")", R"(40 REM "GOSUB sub: y")"}},
        {"the melody takes two numbers, key before play",
         {Block(Kind::Melody, {{"key", "2"}, {"keycmd", "-1"}, {"content", "C4"}}), Label("a"), Jump("a")},
         {R"(10 REM "VARNOKI")", R"(20 REM "KEY 2")", R"(30 REM "PLAY C4")", R"(50 REM "GOTO 40")"}},
        {"quotes in a condition stay doubled after the replacement",
         {Label("a"), JumpIf(R"(A="x")", "a")},
         {R"(10 REM "VARNOKI")", R"(30 REM "IF A=""x"" THEN 20")"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        EXPECT_EQ(Generate(c.blocks), c.program);
    }
}

// The label and subroutine tables hold pairs of name and line, so a name may hold "=" like any other
// character.
TEST(GenerateProgramText, NamesWithEqualsSignsResolve) {
    // The definition lines' positions give the numbers: "label: a=b" is 20 and "sub: x=1" is 40,
    // with RETURN at 50 between them.
    EXPECT_EQ(Generate({Label("a=b"), Jump("a=b"), SubStart("x=1"), SubEnd(), Call("x=1")}),
              (Lines{R"(10 REM "VARNOKI")", R"(30 REM "GOTO 20")", R"(50 REM "RETURN")", R"(60 REM "GOSUB 40")"}));
}

TEST(GenerateProgramText, Big5NamesDoNotFoldTheirSecondByte) {
    // A4 41 and A4 61 are two different characters whose second bytes look like "A" and "a".
    const std::string upper = "\xA4\x41";
    const std::string lower = "\xA4\x61";
    // The labels at 20 and 30 differ only in their second byte; folding that byte as ASCII would
    // send the jump to 20 instead of 30.
    EXPECT_EQ(Generate({Label(upper), Label(lower), Jump(lower), JumpIf("1", upper)}),
              (Lines{R"(10 REM "VARNOKI")", R"(40 REM "GOTO 30")", R"(50 REM "IF 1 THEN 20")"}));
    // A two-character Big5 name also resolves through a conditional jump, whose label field JumpIf
    // escapes and the statement maker decodes again.
    const std::string name = text::Big5("迴圈").bytes();
    EXPECT_EQ(Generate({Label(name), JumpIf("A=1", name)}),
              (Lines{R"(10 REM "VARNOKI")", R"(30 REM "IF A=1 THEN 20")"}));
}

TEST(GenerateProgramText, UnreadableRecordNamesTheBlock) {
    // The record breaks off inside a closing tag, so Record::Parse throws; its own message is
    // captured first to check that the generator passes it on.
    const std::string broken = "<CtrlNode type=\"11\"><label>a</lab";
    std::string readerMessage;
    try {
        chart::Record::Parse(broken);
    } catch (const Error& e) {
        readerMessage = e.what();
    }
    ASSERT_FALSE(readerMessage.empty());

    // The broken record is on the block at index 2, so the expected message counts blocks from one
    // and names the third.
    std::vector<BlockSource> blocks{Drive(), End(), Label("a")};
    blocks[2].record = broken;
    blocks[2].caption = text::Big5("標號");
    try {
        Generate(blocks);
        FAIL() << "no error";
    } catch (const Error& e) {
        const std::string message = e.what();
        EXPECT_NE(message.find("第 3 個模塊「標號」"), std::string::npos) << message;
        EXPECT_NE(message.find(readerMessage), std::string::npos) << message;
    }
}

TEST(GenerateProgramText, WalksTheChartsBlocksInChainOrder) {
    chart::Chart chart;
    // A chart with no appended blocks gives only the header, like an empty block list.
    EXPECT_EQ(GenerateProgramText(chart), Lines{R"(10 REM "VARNOKI")"});

    // The Drive keeps its default record, which yields FDX; the condition is stored escaped, as
    // JumpIf would write it, and comes out decoded as A<5.
    chart.AppendBlock(Kind::Drive);
    chart.SetBlockRecord(chart.AppendBlock(Kind::Label), chart::WriteRecord(Kind::Label, {{"label", "a"}}));
    chart.SetBlockRecord(chart.AppendBlock(Kind::ConditionalJump),
                         chart::WriteRecord(Kind::ConditionalJump, {{"condition", "A&lt;5"}, {"label", "a"}}));
    const chart::ObjectId end = chart.AppendBlock(Kind::End);
    EXPECT_EQ(GenerateProgramText(chart),
              (Lines{R"(10 REM "VARNOKI")", R"(20 REM "FDX")", R"(40 REM "IF A<5 THEN 30")", R"(50 REM "END")"}));

    // After the End is removed, the appended Delay with an unparsable record is the fourth block
    // in the chain, and the error names it by that position and the caption the chart gives it.
    chart.RemoveBlock(end);
    chart.SetBlockRecord(chart.AppendBlock(Kind::Delay), "<CtrlNode");
    try {
        GenerateProgramText(chart);
        FAIL() << "no error";
    } catch (const Error& e) {
        EXPECT_NE(std::string(e.what()).find("第 4 個模塊「延時」"), std::string::npos) << e.what();
    }
}

// The replacement as plainly described: every definition in turn, every line searched anew in its
// unquoted form. The generator indexes the places a reference can stand instead; both must give the
// same bytes, whatever the names do to each other.
namespace {

// Lengths must match exactly; each byte pair is compared after std::tolower on its unsigned value.
bool SameIgnoringAsciiCase(std::string_view a, std::string_view b) {
    return std::equal(a.begin(), a.end(), b.begin(), b.end(), [](char x, char y) {
        return std::tolower(static_cast<unsigned char>(x)) == std::tolower(static_cast<unsigned char>(y));
    });
}

Lines NumberByFullScan(Lines lines) {
    using Table = std::vector<std::pair<std::string, std::size_t>>;
    // Collects, in line order, every unquoted statement starting with the prefix together with its
    // index, duplicates included.
    auto tableOf = [&](std::string_view prefix) {
        Table table;
        for (std::size_t i = 0; i < lines.size(); ++i) {
            const std::string statement = codegen::UnquoteLine(lines[i]);
            if (statement.starts_with(prefix)) table.push_back({statement, i});
        }
        return table;
    };
    auto replace = [&](const Table& table) {
        for (const auto& [name, index] : table) {
            // Picks the first definition equal to this one ignoring ASCII case; the search always
            // stops because the entry is in its own table. For "label: A" at index 2 and "label:
            // a" at index 3, both get 30.
            std::size_t first = 0;
            while (!SameIgnoringAsciiCase(table[first].first, name)) ++first;
            const std::string number = std::to_string((table[first].second + 1) * 10);
            for (std::string& line : lines) {
                std::string statement = codegen::UnquoteLine(line);
                // find is case-sensitive and only the first occurrence in a line is replaced;
                // matches at 0 or 1 are skipped, so a definition line never rewrites itself.
                const std::size_t at = statement.find(name);
                if (at == std::string::npos || at < 2) continue;
                // A line that gets a replacement is quoted again from its unquoted statement, so
                // text after its closing quote is lost and an unquoted line comes out quoted.
                line = codegen::QuoteStatement(statement.replace(at, name.size(), number));
            }
        }
    };
    const Table labels = tableOf("label: ");
    const Table subroutines = tableOf("sub: ");
    // All label definitions are applied before any subroutine definition, each in line order, so
    // an earlier replacement can change what a later name finds.
    replace(labels);
    replace(subroutines);
    Lines program;
    for (std::size_t i = 0; i < lines.size(); ++i) {
        // Only a raw line starting with a quote and the prefix is dropped; the index still
        // advances, which leaves the gap in the numbers.
        if (lines[i].starts_with("\"label: ") || lines[i].starts_with("\"sub: ")) continue;
        program.push_back(std::to_string((i + 1) * 10) + " REM " + lines[i]);
    }
    return program;
}

}  // namespace

TEST(NumberProgramText, MatchesTheFullScanOnTangledNames) {
    // Pieces chosen so that names are prefixes of each other, hold the other kind's prefix, hold
    // numbers a replacement produces, differ in case, or carry quotes.
    const std::vector<std::string> pieces{"label: ", "sub: ", "label: ", "GOTO ", "a", "A",  "ab", "b",
                                          "=",       " ",     "30",      "\"",    "x", "la", "IF "};
    // The fixed seed makes every run draw the same 3000 inputs, so the round number in a failure
    // identifies the input.
    std::mt19937 random(20240611);
    auto statement = [&] {
        std::string s;
        for (int n = std::uniform_int_distribution<int>(0, 6)(random); n > 0; --n) {
            s += pieces[std::uniform_int_distribution<std::size_t>(0, pieces.size() - 1)(random)];
        }
        return s;
    };
    for (int round = 0; round < 3000; ++round) {
        Lines lines{R"("VARNOKI")"};
        for (int n = std::uniform_int_distribution<int>(0, 14)(random); n > 0; --n) {
            // Of ten draws, 0 adds an unquoted line, 1 adds a quoted line with trailing text, and
            // the other eight add a plain quoted line after the quoted header.
            switch (std::uniform_int_distribution<int>(0, 9)(random)) {
                case 0:
                    lines.push_back(statement());
                    break;  // not quoted
                case 1:
                    lines.push_back(codegen::QuoteStatement(statement()) + "tail");
                    break;  // text after
                default:
                    lines.push_back(codegen::QuoteStatement(statement()));
                    break;
            }
        }
        const Lines expected = NumberByFullScan(lines);
        const Lines actual = NumberProgramText(lines);
        // The first round that differs prints its input lines and ends the test.
        if (actual != expected) {
            std::string shown;
            for (const std::string& line : lines) shown += line + "\n";
            FAIL() << "round " << round << " differs for:\n" << shown;
        }
    }
}
