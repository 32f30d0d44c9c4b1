/*
 * Paints the simulator's marks over an already painted chart: a dot left of each breakpoint block
 * and a frame round the running block. It also gives the area those marks may cover, so a view can
 * repaint just that area.
 */
#include "gui/chart/run_marks.h"

#include <QPainter>

namespace varnoki::gui {
namespace {

constexpr int kFrame = 3;
constexpr int kDot = 10;
constexpr int kDotGap = 6;

}  // namespace

QRect RunMarkArea(QRect blockRect) {
    // Covers the dot and its gap on the left, and the frame on every side, since the frame is
    // drawn 2 pixels outside the block with a 3-pixel pen.
    return blockRect.adjusted(-(kDot + kDotGap + 2), -kFrame - 2, kFrame + 2, kFrame + 2);
}

void PaintRunMarks(QPainter& painter, const chart::FlowModel& model, chart::ObjectId running,
                   const std::vector<chart::ObjectId>& breakpoints) {
    painter.save();
    painter.setRenderHint(QPainter::Antialiasing);
    for (chart::ObjectId id : breakpoints) {
        if (const chart::FlowObject* object = model.Find(id)) {
            const QRect r = object->Rect();
            painter.setPen(QPen(QColor(0x80, 0, 0), 1));
            painter.setBrush(QColor(0xE0, 0x20, 0x20));
            painter.drawEllipse(QRect(r.left() - kDot - kDotGap, r.center().y() - kDot / 2, kDot, kDot));
        }
    }
    if (const chart::FlowObject* object = model.Find(running)) {
        painter.setPen(QPen(QColor(0xFF, 0x80, 0x00), kFrame));
        painter.setBrush(Qt::NoBrush);
        painter.drawRect(object->Rect().adjusted(-2, -2, 2, 2));
    }
    painter.restore();
}

}  // namespace varnoki::gui
