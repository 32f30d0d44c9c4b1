/*
 * Checks the geometry Chart gives its elements: one column with left edge 70, tops 32 pixels apart
 * from 16, and 8 extra below each 40-high block. An insertion point is a frame holding a centred
 * rectangle and two zero-size anchors linked to it by connections. The tests also cover which
 * items the selection filter accepts, what clicks hit, and dragging a frame with its union members
 * until LayoutChain puts everything back. ExpectNewChartLayout is the reference for a fresh "SPE"
 * chart and is reused after clearing, rebuilding and re-layout.
 */
#include <gtest/gtest.h>

#include "chart_fixture.h"
#include "core/chart/kind_table.h"

using namespace varnoki::chart;

namespace {

// In a new chart the frame is at (70, 48) and its rectangle at frame + (25, 9); the upper anchor
// sits one pixel above the frame top and the lower anchor at the end terminal's top, both at x
// 115, the rectangle's centre.
void ExpectNewChartLayout(const Chart& chart) {
    ASSERT_EQ(Shape(chart), "SPE");
    const auto& spot = ElementAt<InsertionPoint>(chart, 1);
    EXPECT_EQ(TopLeft(chart, chart.StartShape()), QPoint(70, 16));
    EXPECT_EQ(TopLeft(chart, spot.frame), QPoint(70, 48));
    EXPECT_EQ(TopLeft(chart, spot.rectangle), QPoint(95, 57));
    EXPECT_EQ(TopLeft(chart, spot.upperAnchor), QPoint(115, 47));
    EXPECT_EQ(TopLeft(chart, spot.lowerAnchor), QPoint(115, 80));
    EXPECT_EQ(TopLeft(chart, chart.EndShape()), QPoint(70, 80));
    EXPECT_EQ(chart.Flow().SelectedObject(), spot.rectangle.id());

    // The line runs from one pixel inside the start terminal through the rectangle to the end.
    std::vector<QLine> lines;
    for (const Connection& connection : chart.Flow().Connections())
        lines.push_back(chart.Flow().ConnectionLine(connection));
    // The rectangle is 40 wide and 14 high, so its top centre is (115, 57) and bottom centre (115,
    // 71); one line joins each anchor to it.
    EXPECT_EQ(lines, (std::vector<QLine>{QLine(115, 47, 115, 57), QLine(115, 71, 115, 80)}));
    // Two terminals plus frame, rectangle and two anchors.
    EXPECT_EQ(chart.Flow().Objects().size(), 6u);
}

// Returns each element's recorded top and checks it against the actual y of the element's main
// object, so the chart's bookkeeping and the model agree.
std::vector<int> Tops(const Chart& chart) {
    std::vector<int> tops;
    for (const ElementPtr& element : chart.Elements()) {
        // Each element alternative has its own top field, read through the variant.
        const int recorded = std::visit([](const auto& e) { return e.top; }, *element);
        const ObjectId main = MainObject(*element);
        EXPECT_EQ(TopLeft(chart, main).y(), recorded);
        tops.push_back(recorded);
    }
    return tops;
}

}  // namespace

TEST(ChartLayout, NewChartIsStartSpotEndInOneColumn) {
    Chart chart;
    ExpectNewChartLayout(chart);
    EXPECT_EQ(chart.Flow().Find(chart.StartShape())->tag, kStartShapeCode);
    EXPECT_EQ(chart.Flow().Find(chart.EndShape())->tag, kEndShapeCode);
    EXPECT_EQ(chart.BlockCount(), 0);
}

TEST(ChartLayout, ClearThenNewGivesTheNewChartAgain) {
    Chart chart;
    for (Kind kind : {Kind::Drive, Kind::Label, Kind::Voice}) chart.AppendBlock(kind);
    chart.LayoutChain();

    chart.ClearChart();
    EXPECT_TRUE(chart.Elements().empty());
    EXPECT_TRUE(chart.Flow().Objects().empty());
    EXPECT_TRUE(chart.Flow().Connections().empty());
    // Clearing also drops the selection, since its object is gone.
    EXPECT_EQ(chart.Flow().SelectedObject(), kNoObject);

    chart.NewChart();
    ExpectNewChartLayout(chart);
}

TEST(ChartLayout, NewChartWithoutClearingLeavesNoStrayObjects) {
    Chart chart;
    chart.AppendBlock(Kind::Drive);
    // NewChart alone must discard the old block and spot; the object count of 6 in
    // ExpectNewChartLayout proves nothing stray remains.
    chart.NewChart();
    ExpectNewChartLayout(chart);
}

TEST(ChartLayout, ElementsStackThirtyTwoPixelsApart) {
    Chart chart;
    ASSERT_NE(chart.InsertBlock(Kind::Drive), kNoObject);
    // S, P, B, P, E at 16, 48, 80, 112, 144, so InsertBlock has laid the chain out.
    EXPECT_EQ(Tops(chart), (std::vector<int>{16, 48, 80, 112, 144}));
    // Every element reports left 70, including the spot, whose rectangle is offset inside its
    // frame.
    for (const ElementPtr& element : chart.Elements()) EXPECT_EQ(chart.ElementLeft(*element), 70);
}

TEST(ChartLayout, TallBlockPushesEverythingBelowDownByEight) {
    Chart chart;
    for (Kind kind : {Kind::Label, Kind::Drive}) chart.AppendBlock(kind);
    chart.LayoutChain();
    // Label and Drive both still 32 high: seven elements 32 apart.
    ASSERT_EQ(Tops(chart), (std::vector<int>{16, 48, 80, 112, 144, 176, 208}));

    const ObjectId label = BlockObject(chart, 2);
    chart.SetBlockHeight(label, kNamedBlockHeight);
    EXPECT_EQ(ElementAt<BlockElement>(chart, 2).height, 40);
    EXPECT_EQ(chart.ElementHeight(*chart.Elements()[2]), 40);
    // The height is recorded at once but positions wait for LayoutChain.
    EXPECT_EQ(Tops(chart)[3], 112) << "SetBlockHeight does not lay out";

    chart.LayoutChain();
    // Everything below the label moves down by 40 - 32 = 8: 112 becomes 120 and so on.
    EXPECT_EQ(Tops(chart), (std::vector<int>{16, 48, 80, 120, 152, 184, 216}));
    // The insertion point under the tall block still reaches from inside it to the next block.
    const auto& spot = ElementAt<InsertionPoint>(chart, 3);
    // The upper anchor at 119 is one pixel above its frame, inside the label that spans 80 to 120;
    // the lower anchor is at the next block's top, 152.
    EXPECT_EQ(TopLeft(chart, spot.upperAnchor), QPoint(115, 119));
    EXPECT_EQ(TopLeft(chart, spot.lowerAnchor), QPoint(115, 152));
}

TEST(ChartLayout, SetBlockHeightIgnoresWhatIsNotABlock) {
    Chart chart;
    const ObjectId rectangle = SpotRectangle(chart, 1);
    // A spot rectangle, a terminal and kNoObject are all refused; the sizes below are the ones set
    // at layout.
    for (ObjectId id : {rectangle, chart.StartShape(), kNoObject}) chart.SetBlockHeight(id, 40);
    EXPECT_EQ(chart.Flow().Find(rectangle)->height, 14);
    EXPECT_EQ(chart.Flow().Find(chart.StartShape())->height, 32);
}

// IsSelectable is the model's selection filter, accepting only blocks and spot rectangles; a
// connection is tried as well as objects.
TEST(ChartLayout, OnlyBlocksAndSpotRectanglesCanBeSelected) {
    Chart chart;
    const ObjectId block = chart.InsertBlock(Kind::Drive);
    const auto& spot = ElementAt<InsertionPoint>(chart, 1);
    const ConnectionId line = chart.Flow().ConnectionsOf(spot.rectangle).front();

    const std::pair<SelectableItem, bool> cases[] = {
        {chart.StartShape(), false}, {chart.EndShape(), false}, {spot.frame.id(), false}, {line, false}, {block, true},
        {spot.rectangle.id(), true},
    };
    for (const auto& [item, allowed] : cases) {
        SCOPED_TRACE(item.index());
        EXPECT_EQ(chart.IsSelectable(item), allowed);
        // Selects the block first so a refused Select visibly clears it rather than leaving an
        // earlier selection in place.
        chart.Flow().Select(block);
        EXPECT_EQ(chart.Flow().Select(item), allowed);
        EXPECT_EQ(chart.Flow().Selection(), allowed ? std::optional(item) : std::nullopt);
    }
}

// Clicks can hit terminals and the frame, but selecting them is refused and, as a refusal clears
// the selection, nothing stays selected.
TEST(ChartLayout, ClicksOnTerminalsAndFramesSelectNothing) {
    Chart chart;
    const auto& spot = ElementAt<InsertionPoint>(chart, 1);
    struct Click {
        QPoint at;
        ObjectId hit;
    };
    const Click clicks[] = {
        {{80, 20}, chart.StartShape()},  // start terminal
        {{150, 100}, chart.EndShape()},  // end terminal
        {{75, 50}, spot.frame.id()},     // the frame's empty area round the rectangle
    };
    for (const Click& click : clicks) {
        SCOPED_TRACE(click.at.x());
        const auto item = chart.Flow().ItemAt(click.at);
        ASSERT_TRUE(item);
        EXPECT_EQ(*item, SelectableItem(click.hit));
        EXPECT_FALSE(chart.Flow().Select(*item));
        EXPECT_EQ(chart.Flow().SelectedObject(), kNoObject);
    }
    // (100, 60) lies inside the rectangle, which spans 95 to 135 across and 57 to 71 down.
    const auto onRectangle = chart.Flow().ItemAt({100, 60});
    ASSERT_TRUE(onRectangle);
    EXPECT_TRUE(chart.Flow().Select(*onRectangle));
    EXPECT_EQ(chart.Flow().SelectedObject(), spot.rectangle.id());
}

TEST(ChartLayout, DraggingAFrameCarriesItsMembersAndLayoutPutsItBack) {
    Chart chart;
    const auto& spot = ElementAt<InsertionPoint>(chart, 1);
    // Moves the frame from (70, 48) to (200, 300), an offset of (130, 252) that its members share.
    chart.MoveObjectTree(spot.frame, 200, 300);

    EXPECT_EQ(chart.MoveList(),
              (std::vector<ObjectId>{spot.frame, spot.rectangle, spot.upperAnchor, spot.lowerAnchor}));
    EXPECT_EQ(TopLeft(chart, spot.frame), QPoint(200, 300));
    // Rectangle (95, 57) plus the offset gives (225, 309); the anchors move the same way.
    EXPECT_EQ(TopLeft(chart, spot.rectangle), QPoint(225, 309));
    EXPECT_EQ(TopLeft(chart, spot.upperAnchor), QPoint(245, 299));
    EXPECT_EQ(TopLeft(chart, spot.lowerAnchor), QPoint(245, 332));
    // Dragging changes positions only, never the chain.
    EXPECT_EQ(Shape(chart), "SPE");

    // A rectangle dragged on its own is centred in its frame again.
    chart.MoveObjectTree(spot.rectangle, 5, 5);
    // The rectangle has no union members, so only it moves.
    EXPECT_EQ(chart.MoveList(), std::vector<ObjectId>{spot.rectangle});
    chart.LayoutChain();
    ExpectNewChartLayout(chart);
}
