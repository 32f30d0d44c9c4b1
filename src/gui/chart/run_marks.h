#pragma once

// The simulator's marks over the chart, in chart coordinates: an orange frame round the block whose
// statement is running and a red dot left of each block with a breakpoint.

#include <QRect>
#include <vector>

#include "core/chart/flow_model.h"

class QPainter;

namespace varnoki::gui {

void PaintRunMarks(QPainter& painter, const chart::FlowModel& model, chart::ObjectId running,
                   const std::vector<chart::ObjectId>& breakpoints);

// What the marks of a block at `blockRect` may cover.
QRect RunMarkArea(QRect blockRect);

}  // namespace varnoki::gui
