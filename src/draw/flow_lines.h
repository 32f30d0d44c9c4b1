#pragma once

// The flow links drawn right of the chain: from each source block's right edge out to its lane,
// along the lane and back in to the target block with an arrow; a conditional jump dashed, a call
// in its own colour, a jump to a label that does not exist a short red stub. The lanes stand right
// of every object, so no line crosses a block.

#include <QColor>
#include <QPoint>
#include <QRect>
#include <vector>

#include "core/codegen/flow_links.h"

class QPainter;

namespace varnoki::chart {
class Chart;
}

namespace varnoki::draw {

inline const QColor kFlowLineColour(0, 0, 160);
inline const QColor kCallLineColour(128, 0, 128);
inline const QColor kMissingLineColour(220, 0, 0);

// Where the lanes start, right of the rightmost object, and how far apart they stand.
inline constexpr int kFirstLaneGap = 18;
inline constexpr int kLaneStep = 8;
inline constexpr int kStubLength = 10;

struct FlowLine {
    codegen::LinkKind kind;
    bool missing;
    QPoint from;  // on the source block's right edge
    QPoint to;    // on the target block's right edge; the stub's end when missing
    int laneX;    // unused when missing

    QRect Bounds() const;
};

// The lines of the chart as it stands now, in chart coordinates.
std::vector<FlowLine> FlowLinesOf(const chart::Chart& chart);
// The area the lines take, arrows included; empty without lines.
QRect FlowLinesExtent(const std::vector<FlowLine>& lines);
// Draws the lines that reach into `area`.
void PaintFlowLines(QPainter& painter, const std::vector<FlowLine>& lines, QRect area);

}  // namespace varnoki::draw
