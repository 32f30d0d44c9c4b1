/*
 * Tests the ChartState snapshots Chart captures and restores to take changes back and forward.
 * BuildSample makes a chart with a tall label, a dragged drive and a selected delay; each case
 * changes it, restores the earlier state and compares the state, the saved document bytes, the
 * shape, selection, positions and counts, then restores the later state again. Further tests cover
 * a reselection still waiting for the event loop, reuse of block objects that match at both ends,
 * a state taken from another chart, and inconsistent states that must be refused without touching
 * the chart.
 */
#include <gtest/gtest.h>

#include <functional>

#include "chart_fixture.h"
#include "core/chart/kind_table.h"
#include "core/chart/record.h"
#include "core/document/document.h"
#include "core/text/big5.h"

using namespace varnoki;
using namespace varnoki::chart;

namespace {

// Serialises the chart as it would be saved, so equality covers everything written to a document.
std::string DocumentOf(const Chart& chart) {
    xml::Document tree;
    document::BuildDocument(chart, tree);
    return document::DocumentBytes(tree);
}

// Label A1 (40 pixels high), drive, delay; the drive dragged aside, the delay selected.
void BuildSample(Chart& chart) {
    const ObjectId label = chart.AppendBlock(Kind::Label);
    chart.SetBlockRecord(label, WriteRecord(Kind::Label, {{"label", "A1"}}));
    chart.SetBlockText(label, text::Big5("標號:A1").bytes());
    chart.SetBlockHeight(label, kNamedBlockHeight);
    const ObjectId drive = chart.AppendBlock(Kind::Drive);
    const ObjectId delay = chart.AppendBlock(Kind::Delay);
    chart.LayoutChain();
    // Dragged after layout, so the drive's off-column position (150, 200) is something a restore
    // must reproduce.
    chart.MoveObjectTree(drive, 150, 200);
    chart.Flow().Select(delay);
}

}  // namespace

// Every kind of change, taken back by restoring what was captured before it: the chart is the same
// down to the positions, the selection and the document it saves.
TEST(ChartState, RestoringUndoesEveryKindOfChange) {
    struct Case {
        const char* name;
        std::function<void(Chart&)> change;
    };
    const Case cases[] = {
        {"insertion",
         [](Chart& c) {
             // Spot 3 lies between the label and the drive.
             c.Flow().Select(SpotRectangle(c, 3));
             c.InsertBlock(Kind::LoopHead);
         }},
        {"removal", [](Chart& c) { c.RemoveBlock(BlockObject(c, 2)); }},
        {"removal of the last block", [](Chart& c) { c.RemoveBlock(BlockObject(c, 6)); }},
        {"record, text and height",
         [](Chart& c) {
             c.SetBlockRecord(BlockObject(c, 2), WriteRecord(Kind::Label, {}));
             c.SetBlockText(BlockObject(c, 2), text::Big5("標號").bytes());
             c.SetBlockHeight(BlockObject(c, 2), kBlockHeight);
             c.LayoutChain();
         }},
        {"a drag", [](Chart& c) { c.MoveObjectTree(SpotRectangle(c, 5), 300, 20); }},
        {"a new chart", [](Chart& c) { c.NewChart(); }},
        {"selection only", [](Chart& c) { c.Flow().Select(SpotRectangle(c, 1)); }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Chart chart;
        BuildSample(chart);
        const ChartState before = chart.CaptureState();
        const std::string document = DocumentOf(chart);

        c.change(chart);
        // Lets any deferred reselection from a removal run before the after-state is taken.
        ProcessEvents();
        const ChartState after = chart.CaptureState();
        // Every case, a bare selection change included, must show up in the captured state.
        ASSERT_NE(after, before);

        ASSERT_TRUE(chart.RestoreState(before));
        EXPECT_EQ(chart.CaptureState(), before);
        EXPECT_EQ(DocumentOf(chart), document);
        EXPECT_EQ(Shape(chart), "SPBPBPBPE");
        // The delay is element 6 of "SPBPBPBPE" and stays selected.
        EXPECT_EQ(chart.Flow().SelectedObject(), BlockObject(chart, 6));
        EXPECT_EQ(TopLeft(chart, BlockObject(chart, 4)), QPoint(150, 200));
        // Two terminals, four objects for each of four spots and three blocks make 21; two
        // connections per spot make 8.
        EXPECT_EQ(chart.Flow().Objects().size(), std::size_t{2 + 4 * 4 + 3});
        EXPECT_EQ(chart.Flow().Connections().size(), std::size_t{2 * 4});

        // And forward again.
        ASSERT_TRUE(chart.RestoreState(after));
        EXPECT_EQ(chart.CaptureState(), after);
    }
}

TEST(ChartState, AReselectionStillWaitingCountsAsDoneAndIsDroppedByARestore) {
    // Drains events left over from earlier tests so no stale reselection runs during this one.
    ProcessEvents();
    Chart chart;
    BuildSample(chart);
    const ChartState before = chart.CaptureState();
    chart.RemoveBlock(BlockObject(chart, 6));  // the selected one
    const ObjectId spot = SpotRectangle(chart, 5);

    // Taken before the event loop had a chance to select the insertion point above the removed block.
    const ChartState removed = chart.CaptureState();
    ASSERT_EQ(chart.Flow().SelectedObject(), kNoObject);
    ASSERT_TRUE(chart.RestoreState(removed));
    // A state captured while the reselection was pending records its target, so restoring it
    // selects spot 5.
    EXPECT_EQ(chart.Flow().SelectedObject(), spot);

    // A restore before the event loop ran: the waiting reselection must not take the selection away.
    chart.RemoveBlock(BlockObject(chart, 4));
    ASSERT_TRUE(chart.RestoreState(before));
    ProcessEvents();
    // The restore cancelled the pending reselection, so after events run the state still equals
    // before.
    EXPECT_EQ(chart.CaptureState(), before);
}

TEST(ChartState, BlocksAlikeAtBothEndsKeepTheirObjectsAndTheViewsHearOnce) {
    ProcessEvents();
    Chart chart;
    for (Kind kind : {Kind::Drive, Kind::Turn, Kind::StartMotors, Kind::StopMotors, Kind::Delay})
        chart.AppendBlock(kind);
    chart.LayoutChain();
    const ChartState five = chart.CaptureState();
    const ObjectId first = BlockObject(chart, 2);
    const ObjectId last = BlockObject(chart, 10);
    // Removing the middle block leaves the first and last blocks in common with the five-block
    // state.
    chart.RemoveBlock(BlockObject(chart, 6));
    ProcessEvents();

    int resets = 0;
    int changes = 0;
    QObject::connect(&chart.Flow(), &FlowModel::layoutReset, [&] { ++resets; });
    QObject::connect(&chart.Flow(), &FlowModel::objectChanged, [&] { ++changes; });
    ASSERT_TRUE(chart.RestoreState(five));
    // The restore reuses the matching objects and is reported as one reset with no per-object
    // changes.
    EXPECT_EQ(resets, 1);
    EXPECT_EQ(changes, 0);
    EXPECT_EQ(BlockObject(chart, 2), first);
    EXPECT_EQ(BlockObject(chart, 10), last);
    EXPECT_EQ(chart.CaptureState(), five);
}

TEST(ChartState, AStateOfAnotherChartIsBuiltWhole) {
    Chart other;
    for (Kind kind : {Kind::Voice, Kind::Call, Kind::SubroutineEnd, Kind::SubroutineStart}) other.AppendBlock(kind);
    other.LayoutChain();
    other.Flow().Select(SpotRectangle(other, 9));
    const ChartState wanted = other.CaptureState();

    Chart chart;
    BuildSample(chart);
    ASSERT_TRUE(chart.RestoreState(wanted));
    EXPECT_EQ(chart.CaptureState(), wanted);
    EXPECT_EQ(DocumentOf(chart), DocumentOf(other));
    // The other chart's selected spot rectangle is element 9 here as well.
    EXPECT_EQ(chart.IndexOfSpot(chart.Flow().SelectedObject()), 9);
}

// Each case breaks one rule of a state; RestoreState must return false and leave the target chart
// exactly as captured.
TEST(ChartState, AStateThatDescribesNoChartIsRefused) {
    Chart sample;
    BuildSample(sample);
    const ChartState good = sample.CaptureState();
    struct Case {
        const char* name;
        std::function<void(ChartState&)> spoil;
    };
    const Case cases[] = {
        {"a place missing", [](ChartState& s) { s.places.pop_back(); }},
        {"a position too many", [](ChartState& s) { s.positions.emplace_back(); }},
        {"a block without its elements", [](ChartState& s) { s.blocks.push_back(s.blocks.front()); }},
        {"reserved kind", [](ChartState& s) { s.blocks.front().kind = Kind{7}; }},
        {"selection beyond the objects", [](ChartState& s) { s.selected = static_cast<int>(s.positions.size()); }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        ChartState spoiled = good;
        c.spoil(spoiled);
        Chart chart;
        chart.AppendBlock(Kind::Drive);
        chart.LayoutChain();
        const ChartState untouched = chart.CaptureState();
        EXPECT_FALSE(chart.RestoreState(spoiled));
        EXPECT_EQ(chart.CaptureState(), untouched);
    }
}
