#pragma once

// Everything about a chart that a person can change, held apart from the chart so that it can be put
// back exactly: the blocks with their records, texts and heights, where every element and every
// object stands (a dragged block stands where it was dropped), and what is selected. Undo and redo
// are made of these.

#include <QPoint>
#include <string>
#include <vector>

#include "core/chart/kind.h"

namespace varnoki::chart {

struct BlockState {
    Kind kind;
    std::string record;
    std::string text;  // Big5
    int height;
    friend bool operator==(const BlockState&, const BlockState&) = default;
};

struct ChartState {
    std::vector<BlockState> blocks;  // program order
    // The recorded left and top edge of every element, in program order.
    std::vector<QPoint> places;
    // The left and top of every object, element by element in program order; an insertion point's
    // frame, rectangle, upper and lower anchor in that order.
    std::vector<QPoint> positions;
    // The selected object as its place in `positions`, -1 for none.
    int selected = -1;
    friend bool operator==(const ChartState&, const ChartState&) = default;
};

}  // namespace varnoki::chart
