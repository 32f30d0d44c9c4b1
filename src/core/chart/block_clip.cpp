/*
 * Encodes a block clip as its kind number, a line feed and its record, and decodes only bytes of
 * exactly that shape whose number names a kind and whose record can be read. ClipOfBlock takes a
 * block's kind and record from the chart; PasteBlock inserts a new block of the clip's kind at the
 * selected insertion point and gives it the clip's record, plus the display text and height that
 * record yields.
 */
#include "core/chart/block_clip.h"

#include <charconv>

#include "core/chart/kind_table.h"
#include "core/chart/record.h"
#include "core/error.h"

namespace varnoki::chart {
namespace {

// Far beyond any record a dialog can make (a long melody is a few kilobytes).
constexpr std::size_t kLongestClip = 1 << 20;

}  // namespace

std::string EncodeBlockClip(const BlockClip& clip) { return std::to_string(NumberOf(clip.kind)) + '\n' + clip.record; }

std::optional<BlockClip> DecodeBlockClip(std::string_view bytes) {
    // The size limit is checked before any search, so oversized clipboard contents are turned down
    // without being scanned.
    if (bytes.size() > kLongestClip) return std::nullopt;
    const std::size_t newline = bytes.find('\n');
    // A line feed at position 0 means there is no kind number at all.
    if (newline == std::string_view::npos || newline == 0) return std::nullopt;
    int number = 0;
    const char* end = bytes.data() + newline;
    // The number must use every byte before the line feed: "12x\n" stops at 'x' and is refused by
    // the stop != end test.
    const auto [stop, error] = std::from_chars(bytes.data(), end, number);
    const std::optional<Kind> kind = KindFromNumber(number);
    if (error != std::errc() || stop != end || !kind) return std::nullopt;
    // The record is everything after the first line feed, further line feeds included.
    BlockClip clip{*kind, std::string(bytes.substr(newline + 1))};
    try {
        // Parsed only to prove it readable; the clip keeps the bytes as they came.
        Record::Parse(clip.record);
    } catch (const Error&) {
        return std::nullopt;
    }
    return clip;
}

std::optional<BlockClip> ClipOfBlock(const Chart& chart, ObjectId object) {
    if (!chart.IsBlock(object)) return std::nullopt;
    const FlowObject& block = *chart.Flow().Find(object);
    return BlockClip{*KindOf(block), block.customData};
}

ObjectId PasteBlock(Chart& chart, const BlockClip& clip, const std::vector<std::string>& voiceWords) {
    // The selection must be an insertion point's rectangle (IndexOfSpot looks only at that role),
    // so a selected frame or block pastes nothing.
    if (chart.IndexOfSpot(chart.Flow().SelectedObject()) == -1 || !IsRealKind(clip.kind)) return kNoObject;
    // Read before anything changes: a record that cannot be read leaves the chart as it was.
    const std::optional<DisplayText> display =
        DisplayTextOf(clip.kind, ShownTextOf(clip.kind, clip.record, voiceWords));
    SuspendedNotifications quiet(chart.Flow());
    const ObjectId block = chart.InsertBlock(clip.kind);
    // Insertion can still fail; the block then gets no record and nothing else is set.
    if (block == kNoObject) return kNoObject;
    chart.SetBlockRecord(block, clip.record);
    // Kinds with no display text keep the text and height InsertBlock gave them, and the chain is
    // not relaid.
    if (display) {
        chart.SetBlockHeight(block, display->height);
        chart.SetBlockText(block, display->text);
        chart.LayoutChain();
    }
    return block;
}

}  // namespace varnoki::chart
