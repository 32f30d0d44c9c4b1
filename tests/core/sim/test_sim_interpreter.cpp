// The interpreter over whole programs: a table of small programs with the state they end in, then
// the rules that a table cannot show (jumps into dropped label lines, nesting, limits, breakpoints,
// time slices and steps), and programs generated from charts.

#include <gtest/gtest.h>

#include <map>
#include <numbers>
#include <optional>

#include "core/chart/chart.h"
#include "core/chart/kind_table.h"
#include "core/chart/record.h"
#include "core/codegen/program_text.h"
#include "core/document/chart_program.h"
#include "core/sim/chart_run.h"
#include "core/text/big5.h"
#include "sim_fixture.h"

namespace varnoki::sim {
namespace {

using testing::Loaded;
using testing::Numbered;

// Large enough that every program in the table ends long before it; a program that reached it
// would make RunUntil return StepLimit and fail the table's assertion.
constexpr std::uint64_t kManySteps = 1'000'000;
// The largest time limit there is, so only the step limit, a breakpoint, a failure or the
// program's own end can stop these runs.
constexpr std::int64_t kForever = std::numeric_limits<std::int64_t>::max();

// Every field left unset is not checked, and `variables` lists only the letters that are checked,
// so a case states only what it is about.
struct Expected {
    std::optional<double> x{}, y{}, heading{};
    std::optional<int> wheelLeft{}, wheelRight{}, led{};
    std::map<char, int> variables{};
};

// `name` also becomes the gtest name of the case, through the rewriting in the name generator
// below.
struct ProgramCase {
    const char* name;
    std::vector<std::string> statements;
    Expected expected;
};

// Both wheels at full speed turn opposite ways at 200 mm/s on a 100 mm track, which gives 400/100
// = 4 rad/s. So one second of LT adds about 229.18 degrees.
double SpinDegrees(double seconds) { return 4 * seconds * 180 / std::numbers::pi; }  // full wheels, 100 mm apart

// Every run starts at x 0, y 0, heading 90, and full speed moves 200 mm/s. So FD 1000 (1 s) ends
// at y 200, and BK 500 ends at -100. LED 13 is binary 1101, and its low three bits give 5.
// Division truncates toward zero (-22/4 is -5), and MOD takes the sign of the dividend (-7 MOD 3
// is -1). 200*200 = 40000 wraps to 40000-65536 = -25536. In FDX the extra 0.04 mm comes from the
// 200 µs taken by the WAIT and MOTOR lines themselves.
const ProgramCase kPrograms[] = {
    {"timed forward stops after its time",
     {"FD 1000"},
     {.x = 0, .y = 200, .heading = 90, .wheelLeft = 0, .wheelRight = 0}},
    {"timed backward", {"BK 500"}, {.x = 0, .y = -100, .heading = 90}},
    {"timed left turn spins on the spot", {"LT 1000"}, {.x = 0, .y = 0, .heading = 90 + SpinDegrees(1)}},
    {"timed right turn", {"RT 250"}, {.x = 0, .y = 0, .heading = 90 - SpinDegrees(0.25)}},
    {"FDX drives until the motors stop", {"FDX", "WAIT 1000", "MOTOR 0,0"}, {.y = 200.04, .wheelLeft = 0}},
    {"BKX then STX", {"BKX", "WAIT 500", "STX"}, {.y = -100.04, .wheelRight = 0}},
    {"LTX keeps turning into the next motion",
     {"LTX", "WAIT 100", "FDX", "END"},
     {.wheelLeft = 255, .wheelRight = 255}},
    {"MOTOR is clamped to full", {"MOTOR 300,-999", "END"}, {.wheelLeft = 255, .wheelRight = -255}},
    {"MOTOR takes expressions", {"A=100", "MOTOR A,-A/2", "END"}, {.wheelLeft = 100, .wheelRight = -50}},
    {"LED keeps three bits", {"LED 13"}, {.led = 5}},
    {"arithmetic and precedence",
     {"A=7", "B=A*3+1", "C=B MOD 5", "D=-B/4", "G=2+3*4", "H=(2+3)*4", "I=-7 MOD 3", "J=--4"},
     {.variables = {{'A', 7}, {'B', 22}, {'C', 2}, {'D', -5}, {'G', 14}, {'H', 20}, {'I', -1}, {'J', 4}}}},
    {"comparisons and logic give 1 or 0",
     {"A=3", "B=(A<4)+(A<=3)+(A>3)+(A>=4)+(A=3)+(A<>3)", "C=A>1 AND A<5", "D=A>5 OR A<1", "E=NOT A", "F=NOT (A=4)",
      "G=1+1=2"},
     {.variables = {{'B', 3}, {'C', 1}, {'D', 0}, {'E', 0}, {'F', 1}, {'G', 1}}}},
    {"16-bit values wrap round",
     {"A=32767", "A=A+1", "B=200*200", "C=65535", "D=-32768/-1", "E=0-A"},
     {.variables = {{'A', -32768}, {'B', -25536}, {'C', -1}, {'D', -32768}, {'E', -32768}}}},
    {"LET and small letters", {"LET A=2", "b=a+1"}, {.variables = {{'A', 2}, {'B', 3}}}},
    {"GOTO skips lines", {"A=1", "GOTO 50", "A=2", "B=3"}, {.variables = {{'A', 1}, {'B', 3}}}},
    {"IF jumps only when true",
     {"A=0", "IF A THEN 60", "B=1", "IF A=0 THEN 70", "B=2", "C=1"},
     {.variables = {{'B', 1}, {'C', 1}}}},
    {"nested loops",
     {"C=0", "FOR A=1 TO 3", "FOR B=1 TO 4", "C=C+1", "NEXT B", "NEXT A"},
     {.variables = {{'A', 4}, {'B', 5}, {'C', 12}}}},
    {"a loop of one runs its body once", {"FOR A=1 TO 1", "C=C+1", "NEXT A"}, {.variables = {{'A', 2}, {'C', 1}}}},
    {"NEXT alone closes the innermost loop",
     {"FOR I=1 TO 2", "FOR J=1 TO 3", "K=K+1", "NEXT", "NEXT"},
     {.variables = {{'K', 6}}}},
    {"re-entering a loop head starts it afresh",
     {"N=N+1", "FOR A=1 TO 2", "IF N<3 THEN 20", "NEXT A"},
     {.variables = {{'N', 3}, {'A', 3}}}},
    {"a loop up to 32767 ends", {"FOR A=1 TO 32767", "NEXT A"}, {.variables = {{'A', -32768}}}},
    {"subroutines return after the call",
     {"GOSUB 50", "GOSUB 50", "END", "X=X+1", "RETURN"},
     {.variables = {{'X', 2}}}},
    {"nested subroutines",
     {"GOSUB 40", "END", "A=A+1", "GOSUB 70", "RETURN", "B=A*10", "RETURN"},
     {.variables = {{'A', 1}, {'B', 10}}}},
    {"END stops before what follows", {"A=1", "END", "A=2"}, {.variables = {{'A', 1}}}},
    {"empty statements and the header do nothing", {"", "A=4", ""}, {.variables = {{'A', 4}}}},
};

// One test instance per entry of kPrograms.
class ProgramTable : public ::testing::TestWithParam<ProgramCase> {};

TEST_P(ProgramTable, EndsInTheExpectedState) {
    const ProgramCase& c = GetParam();
    Interpreter run = Loaded(c.statements);
    // On a failure the message shows the interpreter's own failure text, which points straight at
    // the line that stopped the run.
    ASSERT_EQ(run.RunUntil(kForever, kManySteps), StopReason::Ended)
        << (run.LastFailure() ? run.LastFailure()->Text() : "did not end");
    // Positions are compared within 0.05 because motion is integrated over time. Wheels, LED and
    // variables are whole numbers and must match exactly.
    const RobotState& s = run.State();
    const Expected& e = c.expected;
    if (e.x) {
        EXPECT_NEAR(s.pose.x, *e.x, 0.05);
    }
    if (e.y) {
        EXPECT_NEAR(s.pose.y, *e.y, 0.05);
    }
    if (e.heading) {
        EXPECT_NEAR(s.pose.heading, *e.heading, 0.05);
    }
    if (e.wheelLeft) {
        EXPECT_EQ(s.wheelLeft, *e.wheelLeft);
    }
    if (e.wheelRight) {
        EXPECT_EQ(s.wheelRight, *e.wheelRight);
    }
    if (e.led) {
        EXPECT_EQ(s.led, *e.led);
    }
    // Variables are stored by letter, 'A' at index 0 up to 'Z' at 25.
    for (const auto& [letter, value] : e.variables)
        EXPECT_EQ(s.variables[static_cast<std::size_t>(letter - 'A')], value) << letter;
}

// gtest accepts only letters, digits and underscores in parameter names. Every other character
// becomes '_', so "16-bit values wrap round" runs as 16_bit_values_wrap_round. Names must also
// stay unique after this rewriting.
INSTANTIATE_TEST_SUITE_P(Programs, ProgramTable, ::testing::ValuesIn(kPrograms), [](const auto& info) {
    std::string name = info.param.name;
    for (char& c : name)
        if (!std::isalnum(static_cast<unsigned char>(c))) c = '_';
    return name;
});

// `text` is the whole message: the line number, the statement in brackets, then the reason.
struct FailureCase {
    std::vector<std::string> statements;
    std::string text;  // Failure::Text()
};

TEST(Interpreter, StopsWithTheLineAndTheReason) {
    const FailureCase cases[] = {
        {{"A=1", "FOO 3"}, "第 30 行「FOO 3」：不認識的語句"},
        {{"A=0", "B=5/A"}, "第 30 行「B=5/A」：除以零"},
        {{"B=7 MOD 0"}, "第 20 行「B=7 MOD 0」：除以零"},
        {{"GOTO label: x"}, "第 20 行「GOTO label: x」：找不到標號「x」"},
        {{"GOSUB sub: walk"}, "第 20 行「GOSUB sub: walk」：找不到子程序「walk」"},
        {{"RETURN"}, "第 20 行「RETURN」：RETURN 前面沒有 GOSUB"},
        {{"FOR A=1 TO 2", "NEXT B"}, "第 30 行「NEXT B」：NEXT B 前面沒有對應的 FOR"},
        {{"GOSUB 20"}, "第 20 行「GOSUB 20」：子程序呼叫超過 64 層，可能是子程序一直呼叫自己"},
        {{"DDRE 1"}, "第 20 行「DDRE 1」：沒有「DDRE」，端口只有 A 到 D"},
        {{"A=\"x\""}, "第 20 行「A=\"x\"」：不能用字符串（雙引號），只能用整數"},
        {{"FD "}, "第 20 行「FD 」：FD 要有 1 個數值"},
        {{"PLAY A4X1"}, "第 20 行「PLAY A4X1」：PLAY：音符「X1」看不懂（每個音符是兩個十六進位數字）"},
        {{"IF A=1 THEN label: 終點"}, "第 20 行「IF A=1 THEN label: 終點」：找不到標號「終點」"},
    };
    // Each case gets a fresh interpreter, so one failure cannot leave state for the next.
    for (const FailureCase& c : cases) {
        std::vector<std::string> statements;
        // Big5, as a chart holds its texts.
        for (const std::string& s : c.statements) statements.push_back(text::Big5(s.c_str()).bytes());
        Interpreter run = Loaded(statements);
        EXPECT_EQ(run.RunUntil(kForever, kManySteps), StopReason::Failed) << c.text;
        ASSERT_TRUE(run.LastFailure()) << c.text;
        EXPECT_EQ(run.LastFailure()->Text(), c.text);
        // A failed run counts as finished. It still points at the failing line, so a debugger view
        // can show where it stopped.
        EXPECT_TRUE(run.Finished());
        EXPECT_EQ(run.CurrentIndex(), run.LastFailure()->index) << "the failing line stays the current one";
    }
}

TEST(Interpreter, UnknownStatementOnlyStopsTheRunThatReachesIt) {
    Interpreter run = Loaded({"GOTO 40", "THIS IS NO STATEMENT", "A=1"});
    EXPECT_EQ(run.RunUntil(kForever, kManySteps), StopReason::Ended);
    EXPECT_EQ(run.State().variables[0], 1);
}

// The header counts as a step, and each pass takes two steps (A=A+1 and GOTO 20). So 1000 steps
// give A = 500. The second call carries on from where the first stopped, and Steps() counts both
// calls.
TEST(Interpreter, EndlessLoopStopsAtTheStepLimitAndGoesOn) {
    Interpreter run = Loaded({"A=A+1", "GOTO 20"});
    EXPECT_EQ(run.RunUntil(kForever, 1000), StopReason::StepLimit);
    EXPECT_FALSE(run.Finished());
    EXPECT_EQ(run.State().variables[0], 500);
    EXPECT_EQ(run.RunUntil(kForever, 1000), StopReason::StepLimit);
    EXPECT_EQ(run.State().variables[0], 1000);
    EXPECT_EQ(run.Steps(), 2000u);
}

TEST(Interpreter, JumpToADroppedLabelLineGoesToTheNextLine) {
    // Generated for: label a, A=A+1, IF A<5 THEN label: a; the label's own number 20 is gone.
    const std::vector<std::string> lines{"10 REM \"VARNOKI\"", "30 REM \"A=A+1\"", "40 REM \"IF A<5 THEN 20\"",
                                         "50 REM \"GOTO 90\"", "60 REM \"A=99\""};
    Interpreter run(LoadProgram(lines));
    std::vector<std::int32_t> trace;
    // The trace callback gets the line index and the time. It is turned into line numbers through
    // Code() so it can be compared with the numbers above.
    run.SetTrace([&](std::size_t index, std::int64_t) { trace.push_back(run.Code().lines[index].number); });
    EXPECT_EQ(run.RunUntil(kForever, kManySteps), StopReason::Ended);
    EXPECT_EQ(run.State().variables[0], 5) << "GOTO 90 lies beyond the last line: the program ends";
    EXPECT_EQ(trace, (std::vector<std::int32_t>{10, 30, 40, 30, 40, 30, 40, 30, 40, 30, 40, 50}));
}

// Each statement takes 100 µs. The header and the FD line take 200 µs, so at 500,000 µs the motion
// has run 499,800 µs at 200 mm/s, which is 99.96 mm. The run stops inside FD, and the next call
// finishes it at exactly 200 mm.
TEST(Interpreter, TimeSlicesLeaveATimedMotionHalfWay) {
    Interpreter run = Loaded({"FD 1000", "A=1"});
    EXPECT_EQ(run.RunUntil(500'000, kManySteps), StopReason::TimeReached);
    EXPECT_TRUE(run.Waiting());
    EXPECT_EQ(run.CurrentIndex(), 1u) << "the FD line is the one running";
    EXPECT_NEAR(run.State().pose.y, 99.96, 0.001);
    EXPECT_EQ(run.State().wheelLeft, 255);
    EXPECT_EQ(run.RunUntil(kForever, kManySteps), StopReason::Ended);
    EXPECT_NEAR(run.State().pose.y, 200, 0.001);
}

// Step() runs one statement and returns StepLimit while the program goes on.
TEST(Interpreter, StepRunsOneStatementWithItsWait) {
    Interpreter run = Loaded({"WAIT 300", "A=1", "END"});
    EXPECT_EQ(run.Step(), StopReason::StepLimit);  // the header
    EXPECT_EQ(run.CurrentIndex(), 1u);
    // The WAIT line's step includes its whole wait. The header and WAIT take 100 µs each, plus
    // 300,000 µs of waiting, which makes 300,200.
    EXPECT_EQ(run.Step(), StopReason::StepLimit);
    EXPECT_EQ(run.CurrentIndex(), 2u);
    EXPECT_EQ(run.TimeMicros(), 300'200);
    EXPECT_EQ(run.Step(), StopReason::StepLimit);
    EXPECT_EQ(run.State().variables[0], 1);
    // END ends the run. Stepping again after the end does nothing and reports Ended again.
    EXPECT_EQ(run.Step(), StopReason::Ended);
    EXPECT_EQ(run.Step(), StopReason::Ended);
}

// A time slice of 1000 µs leaves the run inside the WAIT. Step() then only completes that wait and
// does not go on to A=1.
TEST(Interpreter, StepWhileWaitingFinishesTheWait) {
    Interpreter run = Loaded({"WAIT 300", "A=1"});
    run.RunUntil(1000, kManySteps);
    ASSERT_TRUE(run.Waiting());
    run.Step();
    EXPECT_FALSE(run.Waiting());
    EXPECT_EQ(run.TimeMicros(), 300'200);
    EXPECT_EQ(run.State().variables[0], 0);
}

// Index 0 is the header and index 2 is B=B+1. The run stops before that line runs, so B still
// holds the previous pass's count. Resuming runs the line instead of stopping on it again at once.
TEST(Interpreter, BreakpointStopsBeforeItsLineOncePerArrival) {
    Interpreter run = Loaded({"FOR A=1 TO 3", "B=B+1", "NEXT A"});
    run.SetBreakpoints({2});
    for (int pass = 1; pass <= 3; ++pass) {
        EXPECT_EQ(run.RunUntil(kForever, kManySteps), StopReason::Breakpoint);
        EXPECT_EQ(run.CurrentIndex(), 2u);
        EXPECT_EQ(run.State().variables[1], pass - 1);
    }
    EXPECT_EQ(run.RunUntil(kForever, kManySteps), StopReason::Ended);
    EXPECT_EQ(run.State().variables[1], 3);
}

// With 10,000 µs per unit, FD 100 lasts 1 s, which is 200 mm, and WAIT 50 lasts 0.5 s. The three
// lines add their 100 µs each, which makes 1,500,300.
TEST(Interpreter, UnitChangesTheLengthOfWaitsAndTimedMotions) {
    SimOptions options;
    options.unitMicros = 10'000;
    Interpreter run = Loaded({"FD 100", "WAIT 50"}, options);
    run.RunUntil(kForever, kManySteps);
    EXPECT_NEAR(run.State().pose.y, 200, 0.001);
    EXPECT_EQ(run.TimeMicros(), 1'500'300);
}

// With the default 1000 µs per unit, WAIT 40000 lasts 40 s. The value in A, -1, is read as 65535,
// which is 65.535 s. The four lines add 400 µs.
TEST(Interpreter, TimesReadAsUnsignedLikeTheBoard) {
    Interpreter run = Loaded({"WAIT 40000", "A=-1", "WAIT A"});
    run.RunUntil(kForever, kManySteps);
    EXPECT_EQ(run.TimeMicros(), 40'000'000 + 65'535'000 + 400);
}

// Only the left wheel turns, at 200 mm/s, so the robot pivots on the right wheel 50 mm away at
// 200/100 = 2 rad/s. A quarter turn is (pi/2)/2, about 0.785 s. Turning clockwise from (0,0)
// facing 90 degrees about (50,0) ends at (50,50) facing 0.
TEST(Interpreter, OneWheelDrivesAQuarterCircle) {
    // Left wheel only: clockwise about a point 50 mm to the right; a quarter turn takes pi/4 s.
    Interpreter run = Loaded({"MOTOR 255,0", "WAIT 785", "STX"});
    run.RunUntil(kForever, kManySteps);
    const Pose& pose = run.State().pose;
    EXPECT_NEAR(pose.x, 50, 0.1);
    EXPECT_NEAR(pose.y, 50, 0.1);
    EXPECT_NEAR(pose.heading, 0, 0.1);
}

// Sixty seconds is many laps. Fewer than 200 trail points shows that repeated laps add no points.
// The last trail point must still be the final pose.
TEST(Interpreter, CirclingForLongDrawsTheCircleOnce) {
    Interpreter run = Loaded({"MOTOR 255,128", "WAIT 60000", "STX"});
    run.RunUntil(kForever, kManySteps);
    EXPECT_LT(run.Trail().size(), 200u);
    const Pose pose = run.State().pose;
    EXPECT_NEAR(std::hypot(run.Trail().back().x - pose.x, run.Trail().back().y - pose.y), 0, 1e-6);
}

// DDRB 15 makes the low four bits outputs, and PORTB 255 drives them high (0x0F). The input bits
// 0x30 set outside join them, which reads back as 0x3F. The sensors are set after loading and
// before the run, so every read sees them. The test expects servo positions held between 0 and 18,
// and the sixth SERVOE value 9 to give a servo speed of 5.
TEST(Interpreter, PortsLedsServosVoiceAndSensors) {
    Interpreter run = Loaded({"DDRB 15", "PORTB 255", "A=PINB", "B=PC2", "C=MIC", "D=PCX", "E=ADC3", "F=PC0+PC1",
                              "SERVOE 0,18,25,-3,9,9", "VOICEX 12", "LED 0"});
    Sensors& in = run.Inputs();
    in.pinInputs[1] = 0x30;
    in.switches[2] = true;
    in.mic = true;
    in.analog[3] = 1023;
    run.RunUntil(kForever, kManySteps);
    const RobotState& s = run.State();
    EXPECT_EQ(s.variables[0], 0x3F) << "outputs read back their own level, inputs what is set outside";
    EXPECT_EQ(s.variables[1], 1);
    EXPECT_EQ(s.variables[2], 1);
    EXPECT_EQ(s.variables[3], 0);
    EXPECT_EQ(s.variables[4], 1023);
    EXPECT_EQ(s.variables[5], 0);
    EXPECT_EQ(s.ddr[1], 15);
    EXPECT_EQ(s.port[1], 255);
    EXPECT_EQ(s.servo, (std::array<int, 5>{0, 18, 18, 0, 9}));
    EXPECT_EQ(s.servoSpeed, 5);
    EXPECT_EQ(s.voice, 12);
    EXPECT_EQ(s.led, 0);
}

// PLAY 820492 holds three notes of two hex digits each, pitch then quarters: 2 + 4 + 2 = 8
// quarters of 125 ms. The header, KEY and PLAY lines take 300 µs, so at 100,400 µs the first note
// has played 100 ms of its 250 ms. At 300,000 µs the rest has begun. When the tune is over,
// noteIndex is -1.
TEST(Interpreter, PlayTakesItsNotesTimeInTheRangeOfKey) {
    Interpreter run = Loaded({"KEY 2", "PLAY 820492", "A=1"});
    run.RunUntil(100'000 + 400, kManySteps);
    ASSERT_EQ(run.State().tune.size(), 3u);
    EXPECT_EQ(run.State().tune[0].pitch, 10) << "pitch 8 of range 2 is the middle 3";
    EXPECT_NEAR(run.State().tune[0].hertz, 659.26, 0.01);
    EXPECT_EQ(run.State().tune[1].pitch, 0) << "a rest";
    EXPECT_EQ(run.State().noteIndex, 0);
    run.RunUntil(300'000, kManySteps);
    EXPECT_EQ(run.State().noteIndex, 1);
    run.RunUntil(kForever, kManySteps);
    EXPECT_EQ(run.State().noteIndex, -1);
    EXPECT_EQ(run.TimeMicros(), 8 * 125'000 + 400);
}

// KEY is held between 0 and 7, and the range is added to the pitch, so note 8 plays as pitch 8
// plus the range.
TEST(Interpreter, KeyOutsideTheRangesTakesTheNearestRange) {
    const struct {
        const char* key;
        int range;
    } cases[] = {{"KEY 9", 7}, {"KEY 8", 7}, {"KEY 7", 7}, {"KEY -1", 0}, {"KEY -300", 0}, {"KEY 0", 0}};
    for (const auto& c : cases) {
        Interpreter run = Loaded({c.key, "PLAY 81"});
        run.RunUntil(kForever, kManySteps);
        EXPECT_EQ(run.State().key, c.range) << c.key;
        ASSERT_EQ(run.State().tune.size(), 1u) << c.key;
        EXPECT_EQ(run.State().tune[0].pitch, 8 + c.range) << c.key;
    }
}

// Blocks as a chart holds them, generated into program text by the program's own generator.
codegen::BlockSource Block(chart::Kind kind, const chart::RecordFields& fields) {
    // A block is its shape code, its record written as a chart would store it, and a Big5 text.
    return {chart::ShapeCodeOf(kind), chart::WriteRecord(kind, fields), text::Big5("block")};
}

TEST(GeneratedPrograms, LabelsLoopsSubroutinesAndTheMelodyRunAsDrawn) {
    const std::vector<codegen::BlockSource> blocks{
        Block(chart::Kind::Label, {{"label", "top"}}),
        Block(chart::Kind::LoopHead, {{"times", "4"}, {"var", "0"}}),
        Block(chart::Kind::Call, {{"sub", "side"}}),
        Block(chart::Kind::LoopTail, {{"var", "0"}}),
        Block(chart::Kind::Expression, {{"command", chart::EscapeValue("N=N+1")}}),
        Block(chart::Kind::ConditionalJump, {{"condition", chart::EscapeValue("N<2")}, {"label", "top"}}),
        Block(chart::Kind::Melody, {{"key", "1"}, {"keycmd", "-1"}, {"content", "8191"}}),
        Block(chart::Kind::End, {}),
        Block(chart::Kind::SubroutineStart, {{"sub", "side"}}),
        Block(chart::Kind::Drive, {{"mode", "2"}, {"wait", "500"}}),
        Block(chart::Kind::Turn, {{"mode", "3"}, {"wait", "393"}}),
        Block(chart::Kind::Led, {{"led", "3"}}),
        Block(chart::Kind::SubroutineEnd, {}),
    };
    // The generator's own numbered lines are loaded, so the test covers the numbering, the dropped
    // label lines and the quoting together.
    const std::vector<std::string> text = codegen::GenerateProgramText(blocks);
    Interpreter run(LoadProgram(text));
    EXPECT_EQ(run.RunUntil(kForever, kManySteps), StopReason::Ended)
        << (run.LastFailure() ? run.LastFailure()->Text() : "");
    const RobotState& s = run.State();
    EXPECT_EQ(s.variables['N' - 'A'], 2);
    EXPECT_EQ(s.variables[0], 5);
    EXPECT_EQ(s.led, 3);
    EXPECT_EQ(s.key, 1);
    ASSERT_EQ(s.tune.size(), 2u);
    EXPECT_EQ(s.tune[0].pitch, 9);
    // Eight sides of 100 mm, each followed by a right turn of about 90 degrees: back near the start.
    EXPECT_NEAR(s.pose.x, 0, 2);
    EXPECT_NEAR(s.pose.y, 0, 2);
}

TEST(GeneratedPrograms, ThePatrolExampleWaitsForItsSwitch) {
    const std::vector<std::string> text = document::ProgramTextOfChartFile(
        QStringLiteral(VARNOKI_TEST_DATA "/../../resources/examples/patrol_robot.lcs"));
    Interpreter run(LoadProgram(text));
    // While switch 0 is off, 10,000 steps pass without an end or a failure. Turning the switch on
    // in the same interpreter lets the same run end.
    EXPECT_EQ(run.RunUntil(kForever, 10'000), StopReason::StepLimit) << "PC0 is 0: it patrols for ever";
    EXPECT_FALSE(run.LastFailure());
    run.Inputs().switches[0] = true;
    EXPECT_EQ(run.RunUntil(kForever, 10'000), StopReason::Ended);
    EXPECT_EQ(run.State().wheelLeft, 0);
    EXPECT_EQ(run.State().tune.size(), 4u);
}

}  // namespace
}  // namespace varnoki::sim

namespace varnoki::sim {
namespace {

// `blockOfLine` runs parallel to `program.lines`. The header belongs to no block, and a melody
// writes two lines, KEY and PLAY, both mapped to its block. The label writes no line, but the jump
// keeps the number the label would have had, 30.
TEST(ChartPrograms, EveryLineKnowsTheBlockThatWroteIt) {
    chart::Chart chart;
    const chart::ObjectId drive = chart.AppendBlock(chart::Kind::Drive);
    const chart::ObjectId label = chart.AppendBlock(chart::Kind::Label);
    chart.SetBlockRecord(label, chart::WriteRecord(chart::Kind::Label, {{"label", "a"}}));
    const chart::ObjectId melody = chart.AppendBlock(chart::Kind::Melody);
    chart.SetBlockRecord(melody,
                         chart::WriteRecord(chart::Kind::Melody, {{"key", "1"}, {"keycmd", "-1"}, {"content", "81"}}));
    const chart::ObjectId jump = chart.AppendBlock(chart::Kind::Jump);
    chart.SetBlockRecord(jump, chart::WriteRecord(chart::Kind::Jump, {{"label", "a"}}));
    const ChartProgram run = ProgramOfChart(chart);
    ASSERT_EQ(run.program.lines.size(), 5u);  // header, FDX, KEY, PLAY, GOTO (the label line is dropped)
    EXPECT_EQ(run.blockOfLine, (std::vector<chart::ObjectId>{chart::kNoObject, drive, melody, melody, jump}));
    EXPECT_EQ(run.program.lines[4].statement, "GOTO 30");
}

}  // namespace
}  // namespace varnoki::sim
