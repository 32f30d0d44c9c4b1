#pragma once

// The palette's view of the kinds: its groups top to bottom, and the kinds of a group in palette
// order. Every fact about a kind is its row in the kind table.

#include <span>
#include <string>
#include <vector>

#include "core/chart/kind_table.h"

namespace varnoki::chart {

struct PaletteGroup {
    int index;  // 0..3, top to bottom
    text::Big5String caption;
};

// The four palette groups, top to bottom.
std::span<const PaletteGroup> PaletteGroups();
// The kinds of one palette group in palette order (kNoGroup: the reserved 7 and 8).
std::vector<const KindRow*> KindsOfGroup(int group);

}  // namespace varnoki::chart
