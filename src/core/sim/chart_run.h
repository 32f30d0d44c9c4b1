#pragma once

// A chart made ready to run: its generated program text loaded, and for each program line the block
// that wrote it, so that a window can show the running block in the chart.

#include <vector>

#include "core/chart/flow_object.h"
#include "core/sim/program.h"

namespace varnoki::chart {
class Chart;
}

namespace varnoki::sim {

struct ChartProgram {
    Program program;
    std::vector<chart::ObjectId> blockOfLine;  // per program line; kNoObject for the header
};

// Raises varnoki::Error as generation does when a block's record cannot be read.
ChartProgram ProgramOfChart(const chart::Chart& chart);

}  // namespace varnoki::sim
