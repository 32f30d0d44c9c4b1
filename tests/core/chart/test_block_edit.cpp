/*
 * Exercises the two halves of editing a block. BeginBlockEdit reads the block's record into a kind
 * row and field values for the dialog. It fills in an empty record with the kind's default and
 * returns nothing for elements that are not blocks. ApplyBlockEdit writes the values back into the
 * record and changes the block's text and height. Blocks below a block that changes height move by
 * the same amount. A parse error while beginning leaves the record untouched.
 */
#include <gtest/gtest.h>

#include "chart_fixture.h"
#include "core/chart/block_edit.h"
#include "core/chart/kind_table.h"
#include "core/text/big5.h"
#include "core/xml/reader.h"

using namespace varnoki;
using namespace varnoki::chart;

namespace {

// A chart of the given kinds in order; returns the blocks' objects.
std::vector<ObjectId> ChartOf(Chart& chart, std::initializer_list<Kind> kinds) {
    std::vector<ObjectId> blocks;
    for (Kind kind : kinds) blocks.push_back(chart.AppendBlock(kind));
    // Layout runs before any positions are read, so TopLeft in the tests below gives laid-out
    // places.
    chart.LayoutChain();
    return blocks;
}

const std::string& RecordOf(const Chart& chart, ObjectId block) { return chart.Flow().Find(block)->customData; }

}  // namespace

TEST(BlockEdit, AnEmptyRecordGetsTheDefaultBeforeTheDialog) {
    Chart chart;
    const ObjectId drive = ChartOf(chart, {Kind::Drive}).front();
    chart.SetBlockRecord(drive, "");
    const auto start = BeginBlockEdit(chart, drive);
    ASSERT_TRUE(start);
    // The default drive record reads as two zero fields, and beginning the edit already stores
    // that default in the block.
    EXPECT_EQ(start->values, (std::vector<FieldValue>{0, 0}));
    EXPECT_EQ(RecordOf(chart, drive), BuildDefaultRecord(Kind::Drive));
}

TEST(BlockEdit, TheShapeCodeDecidesTheKindAndOkDropsForeignFields) {
    Chart chart;
    const ObjectId drive = ChartOf(chart, {Kind::Drive}).front();
    // The root element name and type attribute differ from the block's kind, yet the block's own
    // kind, Drive (row 1), is the one used.
    chart.SetBlockRecord(drive, "<Other type=\"5\"><wait>500</wait><extra>1</extra><mode>3</mode></Other>");
    const auto start = BeginBlockEdit(chart, drive);
    ASSERT_TRUE(start);
    EXPECT_EQ(start->kindRow->Number(), 1);
    // Values follow the kind row's field order, mode then wait, whatever their order in the
    // record; extra is not among them.
    EXPECT_EQ(start->values, (std::vector<FieldValue>{3, 500}));
    ApplyBlockEdit(chart, drive, *start->kindRow, start->values, {});
    EXPECT_EQ(RecordOf(chart, drive), WriteRecord(Kind::Drive, {{"mode", "3"}, {"wait", "500"}}));
}

TEST(BlockEdit, NothingToEditOutsideBlocksAndNothingReadForParameterlessKinds) {
    Chart chart;
    const std::vector<ObjectId> blocks = ChartOf(chart, {Kind::End, Kind::SubroutineEnd});
    // An insertion point and the start shape are not blocks, so neither can begin an edit.
    EXPECT_FALSE(BeginBlockEdit(chart, SpotRectangle(chart, 1)));
    EXPECT_FALSE(BeginBlockEdit(chart, chart.StartShape()));
    chart.SetBlockRecord(blocks[0], "<broken");
    const auto start = BeginBlockEdit(chart, blocks[0]);
    ASSERT_TRUE(start);
    EXPECT_TRUE(start->values.empty());
    // End has no fields, so the broken record is never parsed, and applying no values writes
    // nothing back.
    ApplyBlockEdit(chart, blocks[0], *start->kindRow, {}, {});
    EXPECT_EQ(RecordOf(chart, blocks[0]), "<broken");
}

TEST(BlockEdit, AnUnreadableRecordStaysAsItWas) {
    Chart chart;
    const ObjectId label = ChartOf(chart, {Kind::Label}).front();
    const std::string broken = "<CtrlNode type=\"11\"><label>a<b</label></CtrlNode>";
    chart.SetBlockRecord(label, broken);
    // The malformed label element makes BeginBlockEdit throw, and the stored record is left byte
    // for byte.
    EXPECT_THROW(BeginBlockEdit(chart, label), xml::ParseError);
    EXPECT_EQ(RecordOf(chart, label), broken);
}

TEST(BlockEdit, ALabelGrowsByEightAndShrinksBackMovingWhatLiesBelow) {
    Chart chart;
    const std::vector<ObjectId> blocks = ChartOf(chart, {Kind::Label, Kind::Delay});
    const int delayTop = TopLeft(chart, blocks[1]).y();
    const KindRow& kindRow = *FindKind(Kind::Label);

    // A label name makes the block 40 tall instead of 32. The delay moves down by 8, and the end
    // shape keeps its 32 + 32 distance below the delay.
    ApplyBlockEdit(chart, blocks[0], kindRow, {std::string("A1")}, "A1");
    EXPECT_EQ(text::Big5ToUnicode(text::Big5View(chart.Flow().Find(blocks[0])->text)), QStringLiteral("標號:A1"));
    EXPECT_EQ(chart.Flow().Find(blocks[0])->height, 40);
    EXPECT_EQ(TopLeft(chart, blocks[1]).y(), delayTop + 8);
    EXPECT_EQ(TopLeft(chart, chart.EndShape()).y(), TopLeft(chart, blocks[1]).y() + 32 + 32);

    // An empty name brings back the bare caption without a colon and the original height, so the
    // delay returns to its first place.
    ApplyBlockEdit(chart, blocks[0], kindRow, {std::string()}, "");
    EXPECT_EQ(text::Big5ToUnicode(text::Big5View(chart.Flow().Find(blocks[0])->text)), QStringLiteral("標號"));
    EXPECT_EQ(TopLeft(chart, blocks[1]).y(), delayTop);
}

TEST(BlockEdit, AnEmptyVoiceWordLeavesTextAndHeight) {
    Chart chart;
    const ObjectId voice = ChartOf(chart, {Kind::Voice}).front();
    // Index -1 with an empty word keeps the caption and height 32, but the record is still
    // rewritten with index -1.
    ApplyBlockEdit(chart, voice, *FindKind(Kind::Voice), {-1}, "");
    EXPECT_EQ(chart.Flow().Find(voice)->text, FindKind(Kind::Voice)->caption.bytes());
    EXPECT_EQ(chart.Flow().Find(voice)->height, 32);
    EXPECT_EQ(RecordOf(chart, voice), WriteRecord(Kind::Voice, {{"index", "-1"}}));
}
