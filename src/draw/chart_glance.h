#pragma once

// What the look's options read from the blocks' records: each block's parameter text and the flow
// links with the lane each one runs in. Reading a thousand records on every paint would cost more
// than a frame, so the last chart's glance is kept until a block, its kind or its record changes,
// and then only the changed records are read for their parameters again.

#include <QString>
#include <unordered_map>
#include <vector>

#include "core/chart/chart.h"
#include "core/codegen/flow_links.h"

namespace varnoki::draw {

struct LanedLink {
    codegen::FlowLink link;
    int lane;  // 0 nearest the chain; unused for a missing target
};

struct ChartGlance {
    struct Parameter {
        std::size_t record;  // the hash of the record it was read from
        QString text;        // empty for a block without one
    };
    std::unordered_map<chart::ObjectId, Parameter> parameters;
    std::vector<LanedLink> links;
    int laneCount = 0;
};

// The glance of the chart as it is now. Valid until the next call on the same thread.
const ChartGlance& GlanceOf(const chart::Chart& chart);

}  // namespace varnoki::draw
