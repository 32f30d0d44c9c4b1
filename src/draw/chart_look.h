#pragma once

namespace varnoki::draw {

// What the chart shows besides its blocks. Everything off is the chart as it always looked; the view,
// the exported picture and the printout draw from the same look.
struct ChartLook {
    bool parameters = false;  // each block's parameter under its caption
    bool flowLines = false;   // loops, jumps and calls as lines right of the chain
    bool notes = false;       // the blocks' notes as callouts beside the chain

    friend bool operator==(const ChartLook&, const ChartLook&) = default;
};

}  // namespace varnoki::draw
