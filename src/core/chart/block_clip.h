#pragma once

// A block on the clipboard: copied from one chart, pasted into this or another one, also in another
// running copy of the program. It travels as its kind and its record; what it shows is made again
// from the record where it lands, as opening a document would.

#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "core/chart/chart.h"

namespace varnoki::chart {

struct BlockClip {
    Kind kind;
    std::string record;
};

// The block's kind in decimal, a line feed, then its record text as the block holds it (Big5).
std::string EncodeBlockClip(const BlockClip& clip);
// Nothing unless the bytes are what EncodeBlockClip makes of one of the 24 kinds with a record that
// can be read: the clipboard may hold anything another program put there.
std::optional<BlockClip> DecodeBlockClip(std::string_view bytes);

// The clip of a block of the chain; nothing for any other object.
std::optional<BlockClip> ClipOfBlock(const Chart& chart, ObjectId object);

// Places the clip's block right after the selected insertion point, as a palette click places a new
// one, with the clip's record and the display text and height that record gives. The block ends up
// selected and shown. Returns kNoObject, with nothing changed, unless an insertion point's rectangle
// is selected; raises varnoki::Error, with nothing changed, for a record that cannot be read.
ObjectId PasteBlock(Chart& chart, const BlockClip& clip, const std::vector<std::string>& voiceWords);

}  // namespace varnoki::chart
