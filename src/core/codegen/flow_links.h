#pragma once

// Where the board goes other than down the chain: each loop tail back to its head, each jump to its
// label, each call to its subroutine, found by the rules the generator numbers them with.

#include <cstddef>
#include <vector>

#include "core/chart/chart.h"

namespace varnoki::codegen {

enum class LinkKind { Loop, Jump, ConditionalJump, Call };

struct FlowLink {
    std::size_t from;  // index of the block in Chart::Blocks()
    std::size_t to;    // where it leads; equal to `from` when `missing`
    LinkKind kind;
    bool missing = false;  // a jump or call that no label or subroutine answers

    friend bool operator==(const FlowLink&, const FlowLink&) = default;
};

// In chain order of their source blocks. A loop tail without an open head, and a block whose record
// cannot be read, lead nowhere and have no link.
std::vector<FlowLink> FindFlowLinks(const std::vector<chart::BlockEntry>& blocks);

}  // namespace varnoki::codegen
