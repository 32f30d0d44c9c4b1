/*
 * Exercises Chart's block editing: inserting a block from the palette at the selected
 * insertion-point rectangle, appending blocks in bulk, removing blocks, editing a block's record,
 * text and height, and stepping the selection between blocks and spots. Every test starts from a
 * fresh Chart, which is the start terminal, one insertion point and the end terminal, written
 * "SPE" by the fixture's Shape string (S start, P insertion point, B block, E end). A removal
 * selects its replacement spot only once the event loop runs, so tests call ProcessEvents before
 * they check that selection.
 */
#include <gtest/gtest.h>

#include "chart_fixture.h"
#include "core/chart/kind_table.h"
#include "core/chart/record.h"
#include "core/text/big5.h"

using namespace varnoki;
using namespace varnoki::chart;

namespace {

// Lists block kinds in chain order as Blocks() returns them, so terminals and insertion points
// never appear.
std::vector<Kind> Kinds(const Chart& chart) {
    std::vector<Kind> kinds;
    for (const BlockEntry& block : chart.Blocks()) kinds.push_back(block.Kind());
    return kinds;
}

// The objects the chain needs: two terminals, four per insertion point, one per block.
std::size_t ExpectedObjects(const Chart& chart) { return 2 + 4 * (1 + chart.BlockCount()) + chart.BlockCount(); }

}  // namespace

// A fresh chart has the rectangle of spot 1 selected, and that is the spot the insertion uses; the
// new block lands at element index 2 between two insertion points.
TEST(ChartBlocks, PaletteClickInsertsAfterTheSelectedSpot) {
    Chart chart;
    int visibleRequests = 0;
    ObjectId shown = kNoObject;
    // Counts the requests so the test can prove the new block is scrolled into view exactly once.
    QObject::connect(&chart.Flow(), &FlowModel::makeVisibleRequested, [&](ObjectId id) {
        ++visibleRequests;
        shown = id;
    });

    const ObjectId block = chart.InsertBlock(Kind::Drive);
    ASSERT_EQ(Shape(chart), "SPBPE");
    EXPECT_EQ(BlockObject(chart, 2), block);
    const FlowObject& object = *chart.Flow().Find(block);
    // With no dialog involved, the block's text is the kind's caption; the tag 577 follows the
    // catalogue rule 576 + kind number, with Drive being kind 1.
    EXPECT_EQ(object.text, text::Big5("直行").bytes());
    EXPECT_EQ(object.tag, 577);
    // The chart picture is the kind number minus one, so kind 1 gives 0.
    EXPECT_EQ(object.picture, 0);
    EXPECT_EQ(object.customData, BuildDefaultRecord(Kind::Drive));
    EXPECT_EQ(Record::Parse(object.customData).Type(), 1);
    // The new block, not a spot, is now selected, which is why a second palette click does nothing
    // (next test).
    EXPECT_EQ(chart.Flow().SelectedObject(), block);
    EXPECT_EQ(visibleRequests, 1);
    EXPECT_EQ(shown, block);
}

// Each case leaves the chart without a usable target: the selection is not a spot rectangle, or
// the kind is reserved (7, 8) or outside the table (27); InsertBlock must then return kNoObject
// and leave the chain, object count and selection as they were.
TEST(ChartBlocks, PaletteClickWithoutSelectedSpotChangesNothing) {
    struct Case {
        const char* name;
        std::function<void(Chart&)> select;
        Kind kind;
    };
    const Case cases[] = {
        {"nothing", [](Chart& c) { c.Flow().ClearSelection(); }, Kind::Drive},
        {"a block", [](Chart& c) { c.Flow().Select(BlockObject(c, 2)); }, Kind::Drive},
        {"start terminal", [](Chart& c) { c.Flow().Select(c.StartShape()); }, Kind::Drive},
        {"end terminal", [](Chart& c) { c.Flow().Select(c.EndShape()); }, Kind::Drive},
        {"reserved kind 7", [](Chart& c) { c.Flow().Select(SpotRectangle(c, 1)); }, Kind{7}},
        {"reserved kind 8", [](Chart& c) { c.Flow().Select(SpotRectangle(c, 1)); }, Kind{8}},
        {"no such kind", [](Chart& c) { c.Flow().Select(SpotRectangle(c, 1)); }, Kind{27}},
    };
    // A fresh "SPBPE" chart per case, so one case's selection cannot leak into the next.
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Chart chart;
        chart.AppendBlock(Kind::Delay);
        chart.LayoutChain();
        c.select(chart);
        // Captured before the call to show that a refused insertion does not clear the selection
        // either.
        const auto selection = chart.Flow().Selection();
        const std::size_t objects = chart.Flow().Objects().size();

        EXPECT_EQ(chart.InsertBlock(c.kind), kNoObject);
        EXPECT_EQ(Shape(chart), "SPBPE");
        EXPECT_EQ(chart.Flow().Objects().size(), objects);
        EXPECT_EQ(chart.Flow().Selection(), selection);
    }
}

TEST(ChartBlocks, SecondPaletteClickDoesNothingUntilASpotIsSelectedAgain) {
    Chart chart;
    chart.InsertBlock(Kind::Drive);
    // The Drive block is selected after the first insertion, so the Turn click has no spot and is
    // dropped.
    EXPECT_EQ(chart.InsertBlock(Kind::Turn), kNoObject);
    EXPECT_EQ(Kinds(chart), std::vector<Kind>{Kind::Drive});

    // The spot before the existing block: the new block goes in front of it.
    chart.Flow().Select(SpotRectangle(chart, 1));
    const ObjectId second = chart.InsertBlock(Kind::Turn);
    EXPECT_EQ(Shape(chart), "SPBPBPE");
    EXPECT_EQ(Kinds(chart), (std::vector<Kind>{Kind::Turn, Kind::Drive}));
    EXPECT_EQ(BlockObject(chart, 2), second);
    // The Drive block moved from element 2 to 4 and its top is 144 (16, 48, 80, 112, 144 in
    // 32-pixel steps), so InsertBlock lays the chain out itself.
    EXPECT_EQ(TopLeft(chart, BlockObject(chart, 4)), QPoint(70, 144));
}

// AppendBlock inserts before the end terminal, leaves the selection on spot 1 and records each new
// block as LastAppended.
TEST(ChartBlocks, AppendAddsBeforeTheEndWithoutLayoutOrSelection) {
    Chart chart;
    const ObjectId spot = SpotRectangle(chart, 1);
    std::vector<ObjectId> appended;
    for (Kind kind : {Kind::LoopHead, Kind::Drive, Kind::LoopTail}) {
        appended.push_back(chart.AppendBlock(kind));
        EXPECT_EQ(chart.LastAppended(), appended.back());
    }
    EXPECT_EQ(Shape(chart), "SPBPBPBPE");
    EXPECT_EQ(Kinds(chart), (std::vector<Kind>{Kind::LoopHead, Kind::Drive, Kind::LoopTail}));
    EXPECT_EQ((std::vector<ObjectId>{BlockObject(chart, 2), BlockObject(chart, 4), BlockObject(chart, 6)}), appended);
    EXPECT_EQ(chart.Flow().SelectedObject(), spot);
    // Left edges are set, tops wait for the caller's layout.
    EXPECT_EQ(TopLeft(chart, appended.back()), QPoint(70, 0));
    // The end terminal still has its new-chart top of 80 because no layout has run.
    EXPECT_EQ(TopLeft(chart, chart.EndShape()), QPoint(70, 80));

    chart.LayoutChain();
    // After layout the nine elements sit at 16, 48, ..., so the third block is at 208 and the end
    // terminal at 272.
    EXPECT_EQ(TopLeft(chart, appended.back()), QPoint(70, 208));
    EXPECT_EQ(TopLeft(chart, chart.EndShape()), QPoint(70, 272));
    // A reserved kind is refused and LastAppended keeps pointing at the last real block.
    EXPECT_EQ(chart.AppendBlock(Kind{8}), kNoObject);
    EXPECT_EQ(chart.LastAppended(), appended.back());
}

TEST(ChartBlocks, RemovingTheOnlyBlockGivesBackTheNewChart) {
    Chart chart;
    const ObjectId block = chart.InsertBlock(Kind::Drive);
    const ObjectId spot = SpotRectangle(chart, 1);

    chart.RemoveBlock(block);
    EXPECT_EQ(Shape(chart), "SPE");
    // The spot above the removed block is remembered as the reselection target at once, even
    // though selecting it is deferred.
    EXPECT_EQ(chart.ReselectTarget(), spot);
    EXPECT_EQ(chart.Flow().Find(block), nullptr);
    EXPECT_EQ(chart.Flow().SelectedObject(), kNoObject) << "the reselection waits for the event loop";

    ProcessEvents();
    EXPECT_EQ(chart.Flow().SelectedObject(), spot);
    EXPECT_EQ(TopLeft(chart, chart.StartShape()), QPoint(70, 16));
    EXPECT_EQ(TopLeft(chart, spot), QPoint(95, 57));
    EXPECT_EQ(TopLeft(chart, chart.EndShape()), QPoint(70, 80));
    // Back to the new-chart count: two terminals plus the frame, rectangle and two anchors of the
    // one spot, joined by two connections.
    EXPECT_EQ(chart.Flow().Objects().size(), 6u);
    EXPECT_EQ(chart.Flow().Connections().size(), 2u);
}

TEST(ChartBlocks, RemovingTheMiddleBlockKeepsTheOthersWithTheirSpots) {
    Chart chart;
    for (Kind kind : {Kind::Drive, Kind::Turn, Kind::StartMotors}) chart.AppendBlock(kind);
    chart.LayoutChain();
    const ObjectId first = BlockObject(chart, 2);
    const ObjectId last = BlockObject(chart, 6);
    const ObjectId spotAfterFirst = SpotRectangle(chart, 3);

    // Removes the middle of three blocks; the surviving blocks and the spot after the first keep
    // their object ids.
    chart.RemoveBlock(BlockObject(chart, 4));
    EXPECT_EQ(Shape(chart), "SPBPBPE");
    EXPECT_EQ(Kinds(chart), (std::vector<Kind>{Kind::Drive, Kind::StartMotors}));
    EXPECT_EQ(BlockObject(chart, 2), first);
    EXPECT_EQ(SpotRectangle(chart, 3), spotAfterFirst);
    EXPECT_EQ(BlockObject(chart, 4), last);
    // The last block moved up from 208 to 144, so the removal also lays out the chain.
    EXPECT_EQ(TopLeft(chart, last), QPoint(70, 144));
    EXPECT_EQ(chart.Flow().Objects().size(), ExpectedObjects(chart));
    // Two connections per insertion point, three insertion points left.
    EXPECT_EQ(chart.Flow().Connections().size(), 2u * 3);

    ProcessEvents();
    // The deferred reselection picks the spot that was above the removed block, now at index 3.
    EXPECT_EQ(chart.Flow().SelectedObject(), spotAfterFirst);
}

TEST(ChartBlocks, RemoveIgnoresWhatIsNotABlock) {
    Chart chart;
    chart.AppendBlock(Kind::Drive);
    chart.LayoutChain();
    // Spot rectangles, terminals and kNoObject are all passed to RemoveBlock and must leave the
    // chain untouched.
    for (ObjectId id : {SpotRectangle(chart, 1), chart.StartShape(), chart.EndShape(), kNoObject}) {
        chart.RemoveBlock(id);
        EXPECT_EQ(Shape(chart), "SPBPE");
    }
}

TEST(ChartBlocks, LateReselectionLeavesARebuiltChartAlone) {
    Chart chart;
    // Leaves a reselection pending whose target belongs to the chart about to be discarded.
    chart.RemoveBlock(chart.InsertBlock(Kind::Drive));
    // The document is replaced before the event loop comes round.
    chart.ClearChart();
    chart.NewChart();
    const ObjectId fresh = SpotRectangle(chart, 1);
    ProcessEvents();
    // NewChart's own selection of its fresh spot survives the pending reselection.
    EXPECT_EQ(chart.Flow().SelectedObject(), fresh);
}

TEST(ChartBlocks, BlocksWalkAndEditsAsTheDialogsMakeThem) {
    Chart chart;
    const ObjectId label = chart.AppendBlock(Kind::Label);
    chart.AppendBlock(Kind::End);
    const std::string record = WriteRecord(Kind::Label, {{"label", "L1"}});
    // Sets what a label dialog would: a record naming L1, a matching caption and the taller
    // height.
    chart.SetBlockRecord(label, record);
    chart.SetBlockText(label, text::Big5("標號:L1").bytes());
    chart.SetBlockHeight(label, kNamedBlockHeight);

    const std::vector<BlockEntry> blocks = chart.Blocks();
    ASSERT_EQ(blocks.size(), 2u);
    EXPECT_EQ(blocks[0].object, label);
    // 587 is 576 + 11, the catalogue's shape code for the label kind.
    EXPECT_EQ(blocks[0].shapeCode, 587);
    EXPECT_EQ(blocks[0].record, record);
    EXPECT_EQ(blocks[0].text, text::Big5("標號:L1").bytes());
    EXPECT_EQ(blocks[0].height, 40);
    EXPECT_EQ(blocks[1].Kind(), Kind::End);
    // The End block was never edited, so it carries its default caption and the standard height of
    // 32.
    EXPECT_EQ(blocks[1].text, text::Big5("結束程序").bytes());
    EXPECT_EQ(blocks[1].height, 32);

    // Only blocks take texts and records.
    const ObjectId spot = SpotRectangle(chart, 1);
    chart.SetBlockText(spot, "x");
    chart.SetBlockRecord(spot, "x");
    EXPECT_TRUE(chart.Flow().Find(spot)->text.empty());
    EXPECT_TRUE(chart.Flow().Find(spot)->customData.empty());
}

// Each of insertion and removal arrives as a single layoutReset with no per-object signals; the
// selection changes once on insertion, once when removal clears it and once more when the deferred
// reselection runs.
TEST(ChartBlocks, EditingOperationsEachSendOneReset) {
    Chart chart;
    int resets = 0, added = 0, changed = 0, selections = 0;
    FlowModel& flow = chart.Flow();
    QObject::connect(&flow, &FlowModel::layoutReset, [&] { ++resets; });
    QObject::connect(&flow, &FlowModel::objectAdded, [&] { ++added; });
    QObject::connect(&flow, &FlowModel::objectChanged, [&] { ++changed; });
    QObject::connect(&flow, &FlowModel::selectionChanged, [&] { ++selections; });

    const ObjectId block = chart.InsertBlock(Kind::StartMotors);
    EXPECT_EQ((std::array{resets, added, changed, selections}), (std::array{1, 0, 0, 1}));
    chart.RemoveBlock(block);
    EXPECT_EQ((std::array{resets, added, changed, selections}), (std::array{2, 0, 0, 2}));
    ProcessEvents();
    EXPECT_EQ(selections, 3);

    // A drag is not suspended: the views hear of each object moved.
    chart.MoveObjectTree(ElementAt<InsertionPoint>(chart, 1).frame, 0, 0);
    // Moving the frame moves it and its three union members (rectangle and two anchors), giving
    // four objectChanged and no reset.
    EXPECT_EQ(changed, 4);
    EXPECT_EQ(resets, 2);
}

// SelectableNeighbour walks only over the blocks and spot rectangles, stops at either end, and
// from anything off that walk (nothing, the start terminal, an anchor) lands on P1 whatever the
// step's sign.
TEST(ChartNavigation, StepsOnlyOnBlocksAndInsertionPointRectangles) {
    Chart chart;
    chart.AppendBlock(Kind::Drive);
    chart.AppendBlock(Kind::Delay);
    chart.LayoutChain();
    // S P B P B P E: the walk is P1 B2 P3 B4 P5.
    const ObjectId p1 = SpotRectangle(chart, 1), p3 = SpotRectangle(chart, 3), p5 = SpotRectangle(chart, 5);
    const ObjectId b2 = ElementAt<BlockElement>(chart, 2).object, b4 = ElementAt<BlockElement>(chart, 4).object;
    struct Case {
        ObjectId from;
        int step;
        ObjectId to;
    };
    const Case cases[] = {
        {p1, +1, b2},
        {b2, +1, p3},
        {p3, -1, b2},
        {b4, +1, p5},
        {p5, +1, p5},         // stays at the bottom
        {p1, -1, p1},         // and at the top
        {kNoObject, +1, p1},  // nothing selected: the first
        {chart.StartShape(), +1, p1},
        {ElementAt<InsertionPoint>(chart, 3).upperAnchor, -1, p1},
    };
    for (const Case& c : cases) {
        EXPECT_TRUE(chart.SelectableNeighbour(c.from, c.step) == c.to) << "step " << c.step;
        // Every target has a real width, so no step ever lands on a zero-size anchor.
        EXPECT_GT(chart.Flow().Find(c.to)->Rect().width(), 0);
    }
    // SpotRectangleAfter gives the rectangle of the insertion point under a block, and kNoObject
    // when handed something that is not a block.
    EXPECT_EQ(chart.SpotRectangleAfter(b2), p3);
    EXPECT_EQ(chart.SpotRectangleAfter(b4), p5);
    EXPECT_EQ(chart.SpotRectangleAfter(p3), kNoObject);
}
