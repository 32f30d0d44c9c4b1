/*
 * Covers copying a block into a clip and encoding it to bytes, decoding those bytes back, and
 * pasting the clip into a chart. A clip carries only a kind and a record. On paste, the target
 * chart gives the block its display text, tag and height, and then lays it out. Pasting needs a
 * selected insertion point. Decoding refuses any bytes whose kind or record cannot be read.
 */
#include <gtest/gtest.h>

#include "chart_fixture.h"
#include "core/chart/block_clip.h"
#include "core/chart/kind_table.h"
#include "core/chart/record.h"
#include "core/error.h"
#include "core/text/big5.h"

using namespace varnoki;
using namespace varnoki::chart;

TEST(BlockClip, ABlockCopiedFromOneChartIsPastedIntoAnotherWithItsRecordAndDisplayText) {
    Chart from;
    const ObjectId label = from.AppendBlock(Kind::Label);
    const std::string record = WriteRecord(Kind::Label, {{"label", text::Big5("前進").bytes()}});
    from.SetBlockRecord(label, record);
    from.LayoutChain();

    const std::optional<BlockClip> copied = ClipOfBlock(from, label);
    ASSERT_TRUE(copied);
    // Round trip through the byte form, as the clip would travel through the clipboard.
    const std::optional<BlockClip> travelled = DecodeBlockClip(EncodeBlockClip(*copied));
    ASSERT_TRUE(travelled);
    EXPECT_EQ(travelled->kind, Kind::Label);
    EXPECT_EQ(travelled->record, record);

    Chart to;
    to.AppendBlock(Kind::Drive);
    to.LayoutChain();
    to.Flow().Select(SpotRectangle(to, 1));
    const ObjectId pasted = PasteBlock(to, *travelled, {});
    // Pasting at the first insertion point puts the label before the drive block, so the pasted
    // block is element 2 and the drive block becomes element 4.
    ASSERT_EQ(Shape(to), "SPBPBPE");
    EXPECT_EQ(BlockObject(to, 2), pasted);
    const FlowObject& block = *to.Flow().Find(pasted);
    EXPECT_EQ(block.customData, record);
    EXPECT_EQ(block.tag, 576 + 11);
    EXPECT_EQ(block.text, text::Big5("標號:前進").bytes());
    EXPECT_EQ(block.height, kNamedBlockHeight);
    EXPECT_EQ(to.Flow().SelectedObject(), pasted);
    // Laid out with the taller block: the drive block below it moved down by 8 more.
    EXPECT_EQ(TopLeft(to, BlockObject(to, 4)), QPoint(70, 48 + 32 + 40 + 32));
}

TEST(BlockClip, AVoiceBlockShowsTheWordOfTheChartItLandsIn) {
    Chart chart;
    const BlockClip clip{Kind::Voice, WriteRecord(Kind::Voice, {{"index", "1"}})};
    // The record's index 1 picks the second of the words passed in for the target chart.
    ASSERT_NE(PasteBlock(chart, clip, {text::Big5("你好").bytes(), text::Big5("再見").bytes()}), kNoObject);
    EXPECT_EQ(chart.Blocks().at(0).text, text::Big5("語音: 再見").bytes());
}

TEST(BlockClip, PastingNeedsASelectedInsertionPoint) {
    Chart chart;
    const ObjectId drive = chart.AppendBlock(Kind::Drive);
    chart.LayoutChain();
    chart.Flow().Select(drive);
    // A selected block, rather than an insertion point, makes the paste return kNoObject and
    // leaves the elements as they were.
    EXPECT_EQ(PasteBlock(chart, BlockClip{Kind::Delay, BuildDefaultRecord(Kind::Delay)}, {}), kNoObject);
    EXPECT_EQ(Shape(chart), "SPBPE");

    chart.Flow().Select(SpotRectangle(chart, 3));
    // A record that cannot be read throws only after nothing has changed: the shape and the
    // selected insertion point both stay.
    EXPECT_THROW(PasteBlock(chart, BlockClip{Kind::Label, "<CtrlNode"}, {}), Error);
    EXPECT_EQ(Shape(chart), "SPBPE");
    EXPECT_EQ(chart.Flow().SelectedObject(), SpotRectangle(chart, 3));
}

TEST(BlockClip, OnlyAKindAndARecordThatCanBeReadComeOffTheClipboard) {
    const std::string record = BuildDefaultRecord(Kind::Drive);
    const struct {
        const char* name;
        std::string bytes;
    } refused[] = {
        {"empty", ""},
        {"plain text", "FDX"},
        {"no kind", "\n" + record},
        {"kind not a number", "x1\n" + record},
        {"kind with a sign", "+1\n" + record},
        {"reserved kind", "7\n" + BuildDefaultRecord(Kind::Drive)},
        {"kind beyond the catalogue", "27\n" + record},
        {"record that cannot be read", "1\n<CtrlNode type=\"1\"><mode>0</mode>"},
        {"far too long", "1\n" + record + std::string(2 << 20, ' ')},
    };
    // Each case must decode to nothing. The accepted form, shown below, is a plain decimal kind, a
    // newline, then a readable record.
    for (const auto& c : refused) {
        SCOPED_TRACE(c.name);
        EXPECT_FALSE(DecodeBlockClip(c.bytes));
    }
    EXPECT_TRUE(DecodeBlockClip("1\n" + record));

    Chart chart;
    // Neither the start shape nor an insertion point has a kind or record to clip.
    EXPECT_FALSE(ClipOfBlock(chart, chart.StartShape()));
    EXPECT_FALSE(ClipOfBlock(chart, SpotRectangle(chart, 1)));
}
