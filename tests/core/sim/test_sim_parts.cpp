// The pieces under the interpreter: statements that read or are refused, expressions that do not
// compile, program lines and where jumps lead, the notes of a tune.

#include <gtest/gtest.h>

#include "core/sim/program.h"
#include "core/sim/statement.h"
#include "core/sim/tune_playback.h"

namespace varnoki::sim {
namespace {

// Parsing ignores case and surrounding spaces, as "  wait 5  " shows. The header's VARNOKI and the
// empty statement both do nothing, and PLAY with no notes is still a PLAY.
TEST(Statements, KindsOfWhatTheGeneratorWrites) {
    const std::pair<const char*, StatementKind> cases[] = {
        {"FDX", StatementKind::Drive},         {"RTX", StatementKind::Drive},
        {"FD 150", StatementKind::DriveFor},   {"LT 10", StatementKind::DriveFor},
        {"MOTOR 0,0", StatementKind::Motor},   {"STX", StatementKind::Stop},
        {"WAIT 0", StatementKind::Wait},       {"KEY 3", StatementKind::Key},
        {"PLAY ", StatementKind::Play},        {"PLAY A402", StatementKind::Play},
        {"FOR A=1 TO 1", StatementKind::For},  {"NEXT A", StatementKind::Next},
        {"END", StatementKind::End},           {"LED 7", StatementKind::Led},
        {"DDRA 0", StatementKind::Ddr},        {"A=PINA", StatementKind::Assign},
        {"PORTD 255", StatementKind::PortOut}, {"SERVOE 9,9,9,9,9,1", StatementKind::Servo},
        {"", StatementKind::Nothing},          {"A=PC0", StatementKind::Assign},
        {"B=MIC", StatementKind::Assign},      {"B=PCX", StatementKind::Assign},
        {"A=ADC7", StatementKind::Assign},     {"RETURN", StatementKind::Return},
        {"GOSUB 40", StatementKind::Gosub},    {"VOICEX 0", StatementKind::Voice},
        {"GOTO 30", StatementKind::Goto},      {"IF A<5 THEN 30", StatementKind::If},
        {"VARNOKI", StatementKind::Nothing},   {"  wait 5  ", StatementKind::Wait},
    };
    for (const auto& [text, kind] : cases) {
        const Statement s = ParseStatement(text);
        // The parser's own problem text is printed, so a wrong kind shows why it was refused.
        EXPECT_EQ(s.kind, kind) << text << ": " << s.problem;
    }
}

// Each text must be refused as Unknown with exactly this reason. A case whose expected reason is
// empty must instead be accepted: the deeply bracketed but short expression parses, while the long
// chain of additions is refused as too long.
TEST(Statements, RefusedWithAReason) {
    const std::pair<const char*, const char*> cases[] = {
        {"@=PINA", "看不懂的符號「@」"},  // a loop or input block whose variable field is missing
        {"FOR @=1 TO 1", "看不懂的符號「@」"},
        {"A=1+", "指定 A：算式不完整"},
        {"A=(1+2", "指定 A：少了右括號「)」"},
        {"A=1 2", "指定 A：算式後面多了「2」"},
        {"A=XY", "指定 A：不認識「XY」（變量只有 A 到 Z）"},
        {"A=70000", "數字 70000 太大（最大 65535）"},
        {"MOTOR 1", "MOTOR 要有 2 個數值"},
        {"STX 1", "STX 後面不該有東西"},
        {"GOTO A", "GOTO 後面要是一個行號"},
        {"IF A=1 GOTO 30", "IF 少了 THEN"},
        {"IF A= THEN 30", "IF 的條件：算式不完整"},
        {"FOR A=1", "FOR 要寫成 FOR 變量=起點 TO 終點"},
        {"NEXT 3", "NEXT 後面要是一個變量 A 到 Z"},
        {"PRINT A", "不認識的語句"},
        {"DDR 1", "沒有「DDR」，端口只有 A 到 D"},
        {"A=((((((((((((((((((((((((((((((((((1))))))))))))))))))))))))))))))))))+(2)", ""},
        {"A=1+(1+(1+(1+(1+(1+(1+(1+(1+(1+(1+(1+(1+(1+(1+(1+(1+(1+(1+(1+(1+(1+(1+(1+(1+(1+(1+(1+(1+(1+(1+(1+(1+1))))))))"
         "))))))))))))))))))))))))",
         "指定 A：算式太長"},
    };
    for (const auto& [text, problem] : cases) {
        const Statement s = ParseStatement(text);
        if (*problem == '\0') {
            EXPECT_NE(s.kind, StatementKind::Unknown) << text << ": " << s.problem;
            continue;
        }
        EXPECT_EQ(s.kind, StatementKind::Unknown) << text;
        EXPECT_EQ(s.problem, problem) << text;
    }
}

// Index 0 is the header, 1 is GOTO 30, 2 is the empty 40, 3 is IF, 4 is GOSUB 90, 5 is "not a
// line", and 6 is 80. `target` holds a line index. Doubled quotes in a statement read as one
// quote. A text that is not a numbered REM line is kept with number -1, so indices still follow
// the file.
TEST(Program, LinesAndWhereJumpsLead) {
    const std::vector<std::string> text{
        "10 REM \"VARNOKI\"",  "",           "20 REM \"GOTO 30\"", "40 REM \"\"", "50 REM \"IF A=\"\"x\"\" THEN 40\"",
        "60 REM \"GOSUB 90\"", "not a line", "80 REM FDX",
    };
    const Program program = LoadProgram(text);
    ASSERT_EQ(program.lines.size(), 7u) << "the empty line is left out";
    EXPECT_EQ(program.lines[1].target, 2u) << "GOTO 30 goes to line 40, the next after the dropped 30";
    EXPECT_EQ(program.lines[2].parsed.kind, StatementKind::Nothing) << "the empty statement";
    EXPECT_EQ(program.lines[3].statement, "IF A=\"x\" THEN 40");
    EXPECT_EQ(program.lines[3].parsed.kind, StatementKind::Unknown) << "no texts, only integers";
    EXPECT_EQ(program.lines[4].target, 7u) << "beyond the last line: the end";
    EXPECT_EQ(program.lines[5].number, -1);
    EXPECT_EQ(program.lines[5].parsed.kind, StatementKind::Unknown);
    EXPECT_EQ(program.lines[6].number, 80);
    EXPECT_EQ(program.lines[6].parsed.kind, StatementKind::Unknown) << "the statement must be quoted";
}

// "F6180" reads as F6 (pitch 15, 6 quarters) and 18 (pitch 1, 8 quarters), 14 quarters in all.
// Pitch 8 is an octave above pitch 1, and pitch 0 is a rest of 0 Hz. "a4" in range 7 is pitch 10 +
// 7 = 17. G is not a hex digit, so "G1" is refused.
TEST(Melody, NotesPitchesAndLength) {
    const Tune tune = ReadTune("F6180", 0);
    ASSERT_TRUE(tune.problem.empty());
    ASSERT_EQ(tune.notes.size(), 2u) << "the odd last character is left out";
    EXPECT_EQ(tune.notes[0].pitch, 15);
    EXPECT_EQ(tune.notes[0].quarters, 6);
    EXPECT_EQ(tune.notes[1].pitch, 1);
    EXPECT_EQ(TuneMicros(tune.notes), 14 * kQuarterBeatMicros);
    EXPECT_NEAR(PitchHertz(1), 261.63, 0.01);
    EXPECT_NEAR(PitchHertz(8), 523.26, 0.01);
    EXPECT_NEAR(PitchHertz(12), 783.99, 0.05);  // the middle 5
    EXPECT_NEAR(PitchHertz(22), 2093.0, 0.1);
    EXPECT_EQ(PitchHertz(0), 0);
    EXPECT_EQ(ReadTune("a4", 7).notes[0].pitch, 17) << "lower-case digits read too";
    EXPECT_FALSE(ReadTune("G1", 0).problem.empty());
}

}  // namespace
}  // namespace varnoki::sim
