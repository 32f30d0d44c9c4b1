/*
 * Tests document::CheckChart. Helpers such as Label, Jump, For and Next each give one block's kind
 * and record fields. Check adds the blocks in order and renders each finding as its position and
 * problem text. ExpectFindings then demands the same count and a prefix match at each index. Each
 * case therefore pins both the order of the findings and how each message starts, with positions
 * counting blocks from 1.
 */
#include <gtest/gtest.h>

#include "core/chart/record.h"
#include "core/document/chart_check.h"
#include "core/text/big5.h"
#include "document_test_support.h"

using namespace varnoki;
using chart::Kind;
using test_support::AddBlock;

namespace {

// A block as the test writes it: kind and its fields.
struct Step {
    Kind kind;
    chart::RecordFields fields;
};

// The name is stored unescaped, so a test can put a raw '<' into a label to draw the finding about
// it.
Step Label(const char* name) { return {Kind::Label, {{"label", name}}}; }
Step Jump(const char* name) { return {Kind::Jump, {{"label", name}}}; }
// The condition is escaped so that only the jump's target, never its condition, draws findings.
Step JumpIf(const char* name) {
    return {Kind::ConditionalJump, {{"condition", chart::EscapeValue("A<1")}, {"label", chart::EscapeValue(name)}}};
}
Step Sub(const char* name) { return {Kind::SubroutineStart, {{"sub", name}}}; }
Step Call(const char* name) { return {Kind::Call, {{"sub", name}}}; }
// The loop count is fixed at 3; messages print var as a letter: 0 as A, 1 as B, 2 as C.
Step For(int var) { return {Kind::LoopHead, {{"times", "3"}, {"var", std::to_string(var)}}}; }
Step Next(int var) { return {Kind::LoopTail, {{"var", std::to_string(var)}}}; }
Step Drive() { return {Kind::Drive, {}}; }
Step End() { return {Kind::End, {}}; }
Step Return() { return {Kind::SubroutineEnd, {}}; }
Step Statement(const char* command) { return {Kind::Expression, {{"command", chart::EscapeValue(command)}}}; }

// Each finding as "position: problem" in UTF-8.
std::vector<std::string> Check(const std::vector<Step>& steps) {
    chart::Chart chart;
    for (const Step& step : steps) AddBlock(chart, step.kind, step.fields);
    std::vector<std::string> found;
    for (const document::Finding& finding : document::CheckChart(chart)) {
        found.push_back(std::to_string(finding.position) + ": " + finding.problem.toStdString());
    }
    return found;
}

// The count is asserted first so the loop never indexes past either vector; prefix matching lets
// an expected string stop before the rest of a message.
void ExpectFindings(const std::vector<Step>& steps, const std::vector<std::string>& expectedStarts) {
    const std::vector<std::string> found = Check(steps);
    ASSERT_EQ(found.size(), expectedStarts.size()) << ::testing::PrintToString(found);
    for (std::size_t i = 0; i < found.size(); ++i) {
        EXPECT_TRUE(found[i].starts_with(expectedStarts[i])) << found[i] << "\nexpected: " << expectedStarts[i];
    }
}

}  // namespace

// The long chart reuses variable B after its first loop closed, calls a subroutine defined further
// down, jumps back conditionally and jumps over the subroutine to a label; none of it is a
// finding.
TEST(ChartCheck, ChartThatRunsAsDrawnHasNoFindings) {
    EXPECT_TRUE(Check({}).empty());
    EXPECT_TRUE(Check({Label("top"),
                       For(0),
                       For(1),
                       Drive(),
                       Next(1),
                       For(1),
                       Next(1),
                       Next(0),
                       Call("beep"),
                       JumpIf("top"),
                       Jump("end"),
                       Sub("beep"),
                       {Kind::SubroutineEnd, {}},
                       Label("end"),
                       {Kind::End, {}}})
                    .empty());
}

TEST(ChartCheck, AnExpressionThatReadsLikeADefinitionDefines) {
    const auto expression = [](const char* command) {
        return Step{Kind::Expression, {{"command", chart::EscapeValue(command)}}};
    };
    // An Expression reading "label: x" or "sub: s" defines that name, so the Jump and the Call
    // need no block of their own, and a later Label("x") is a duplicate at position 2.
    EXPECT_TRUE(Check({expression("label: x"), Jump("x"), expression("sub: s"), Call("s")}).empty());
    ExpectFindings({expression("label: x"), Label("x")}, {"2: 標號「x」已在"});
}

// Reference names are compared with their letter case: "lop" and "LOOP" both miss "loop", and
// "beep" misses "Beep"; each finding sits at the referencing block.
TEST(ChartCheck, ReferencesWithoutTheirDefinition) {
    ExpectFindings(
        {Label("loop"), Jump("lop"), JumpIf("LOOP"), Call("beep"), Sub("Beep")},
        {"2: 跳轉到的標號「lop」沒有定義", "3: 跳轉到的標號「LOOP」沒有定義", "4: 調用的子程序「beep」沒有定義"});
}

// Labels and subroutines keep separate names, so "loop" may be both. Within one kind, a duplicate
// is found regardless of letter case and reported with the first definition's position and kind.
// Big5 names appear decoded in the message.
TEST(ChartCheck, NamesDefinedTwiceRegardlessOfLetterCase) {
    const std::string big5 = text::Big5("迴圈").bytes();
    ExpectFindings(
        {Label("loop"), Sub("loop"), Label("Loop"), Label(big5.c_str()), Sub("LOOP"), Label(big5.c_str())},
        {"3: 標號「Loop」已在第 1 個模塊「標號」定義過", "5: 子程序「LOOP」已在第 2 個模塊「子程序開始」定義過",
         "6: 標號「迴圈」已在第 4 個模塊「標號」定義過"});
}

// An earlier name that leads a referenced name takes the reference: "a" at block 1 takes
// Jump("ab") at block 3. The empty subroutine name at block 5 takes Call("x"), since an empty name
// leads every name. Jump("a") matches exactly and is not reported.
TEST(ChartCheck, ShorterNameDefinedFirstTakesOverTheLongerOnesReferences) {
    // The generator gives "GOTO label: ab" the number of "label: a" when that comes first.
    ExpectFindings({Label("a"), Label("ab"), Jump("ab"), Jump("a"), Sub(""), Sub("x"), Call("x")},
                   {"3: 標號「ab」會被當成先定義的標號「a」（第 1 個模塊「標號」）",
                    "7: 子程序「x」會被當成先定義的子程序「」（第 5 個模塊「子程序開始」）"});
    EXPECT_TRUE(Check({Label("ab"), Label("a"), Jump("ab"), Jump("a")}).empty()) << "the longer name is found first";
}

// A tail must close the nearest open head of its variable. Stray tails, heads left open, crossed
// pairs and a variable reused by an inner head are all reported.
TEST(ChartCheck, LoopHeadsAndTailsPairByVariableAndNesting) {
    struct Case {
        const char* what;
        std::vector<Step> steps;
        std::vector<std::string> findings;
    };
    // A head without a var field prints as @ while Next(0) prints A, so the two do not pair.
    const Case cases[] = {
        {"tail alone", {Drive(), Next(2)}, {"2: 循環尾 NEXT C 前面沒有未結束的循環頭"}},
        {"head alone", {For(0), Drive()}, {"1: 循環頭 FOR A 沒有循環尾"}},
        {"other variable", {For(0), Next(1)}, {"1: 循環頭 FOR A 沒有循環尾", "2: 循環尾 NEXT B 前面沒有"}},
        {"crossed",
         {For(0), For(1), Next(0), Next(1)},
         {"3: 循環尾 NEXT A 與最近的循環頭 FOR B（第 2 個模塊）不配對", "4: 循環尾 NEXT B 前面沒有"}},
        {"same variable nested", {For(0), For(0), Next(0), Next(0)}, {"2: 循環變量 A 已被外層第 1 個模塊的循環頭使用"}},
        {"same variable one after another", {For(25), Next(25), For(25), Next(25)}, {}},
        {"missing variable reads as @",
         {{Kind::LoopHead, {{"times", "2"}}}, Next(0)},
         {"1: 循環頭 FOR @ 沒有循環尾", "2: 循環尾 NEXT A 前面沒有"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        ExpectFindings(c.steps, c.findings);
    }
}

TEST(ChartCheck, ValuesADocumentCannotKeep) {
    ExpectFindings({Label("a<b"), {Kind::Melody, {{"key", "0"}, {"keycmd", "0"}, {"content", "<x/>"}}}},
                   {"1: 名稱或內容含有「<」", "2: 名稱或內容含有「<」"});
}

// Only blocks after the first End are checked. A run that follows an End, a SubroutineEnd or an
// unconditional Jump, and that no reached jump or call leads into, is one finding at its first
// block. A run longer than one also gives its count and last position.
TEST(ChartCheck, BlocksAfterTheEndThatNothingReaches) {
    struct Case {
        const char* what;
        std::vector<Step> steps;
        std::vector<std::string> findings;
    };
    // Calls count only from reached blocks, so sub c calling b leaves blocks 5 to 9 unreached.
    // Jumps follow the prefix and letter-case rules of the name findings, so in those cases block
    // 5 stays unreached. Expressions that name or define labels and subroutines count as jumps,
    // calls and definitions.
    const Case cases[] = {
        {"one block", {Drive(), End(), Drive()}, {"3: 「結束程序」之後的這個模塊永遠不會執行，沒有跳轉或調用會到這裡"}},
        {"a run is one finding at its first block",
         {End(), Drive(), For(0), Next(0)},
         {"2: 「結束程序」之後的 3 個模塊（到第 4 個模塊為止）永遠不會執行，沒有跳轉或調用會到這裡"}},
        {"a subroutine nobody calls",
         {Call("s"), End(), Sub("s"), Return(), Sub("t"), Drive(), Return()},
         {"5: 「子程序結束」之後的 3 個模塊（到第 7 個模塊為止）"}},
        {"after a subroutine's end",
         {Call("s"), End(), Sub("s"), Return(), Drive()},
         {"5: 「子程序結束」之後的這個模塊"}},
        {"after a jump", {JumpIf("a"), End(), Label("a"), Jump("a"), Drive()}, {"5: 「無條件跳轉」之後的這個模塊"}},
        {"a call from blocks that never run does not count",
         {Call("a"), End(), Sub("a"), Return(), Sub("b"), Return(), Sub("c"), Call("b"), Return()},
         {"5: 「子程序結束」之後的 5 個模塊（到第 9 個模塊為止）"}},
        {"runs apart are found apart",
         {Call("s"), End(), Drive(), Sub("s"), Return(), Drive()},
         {"3: 「結束程序」之後的這個模塊", "6: 「子程序結束」之後的這個模塊"}},
        {"reached by a jump", {JumpIf("a"), End(), Label("a"), For(0), Drive(), Next(0), End()}, {}},
        {"reached by a jump from a subroutine",
         {Call("s"), End(), Sub("s"), JumpIf("x"), Return(), Label("x"), Drive(), Return()},
         {}},
        {"a loop after the end, reached by its label",
         {Jump("loop"), End(), Label("loop"), Drive(), JumpIf("loop"), End()},
         {}},
        // The generator's numbering decides where a jump goes, not the name typed into it.
        {"a shorter name defined first takes the jump",
         {JumpIf("ab"), End(), Label("a"), End(), Label("ab"), Drive()},
         {"1: 標號「ab」會被當成先定義的標號「a」", "5: 「結束程序」之後的 2 個模塊（到第 6 個模塊為止）"}},
        {"the first name regardless of letter case takes the number",
         {JumpIf("A"), End(), Label("a"), End(), Label("A"), Drive()},
         {"5: 標號「A」已在第 3 個模塊「標號」定義過", "5: 「結束程序」之後的 2 個模塊"}},
        {"an expression that names a label", {Statement("IF A>1 THEN label: x"), End(), Label("x"), Drive()}, {}},
        {"an expression that names a subroutine", {Statement("GOSUB sub: s"), End(), Sub("s"), Return()}, {}},
        {"an expression that defines a label", {Jump("x"), End(), Statement("label: x"), Drive()}, {}},
        // Where a line number leads depends on the numbering: no claim is made at all.
        {"an expression that jumps to a line number", {Statement("if a>1 then  40"), End(), Drive()}, {}},
        {"an expression that calls a line number", {Statement("GOSUB 40"), End(), Drive()}, {}},
        // A block whose record cannot be read might be the label that everything after it hangs on.
        {"a record that cannot be read", {End(), Drive(), Label("a<b")}, {"3: 名稱或內容含有「<」"}},
        {"blocks before the end are the program's own business", {Jump("a"), Drive(), Label("a"), End()}, {}},
        {"the end itself unreached", {Jump("a"), End(), Drive(), Label("a"), End()}, {"3: 「結束程序」之後的這個模塊"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        ExpectFindings(c.steps, c.findings);
    }
}
