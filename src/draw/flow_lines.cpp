/*
 * Turns the chart's laned links into lines in chart coordinates and draws them. FlowLinesOf sets
 * every lane right of the rightmost object, at a fixed gap plus the link's lane number times the
 * lane step. Bounds gives the rectangle each line covers with its arrow; FlowLinesExtent unions
 * these for the chart's size, and PaintFlowLines uses them to skip lines outside the area being
 * painted.
 */
#include "draw/flow_lines.h"

#include <QPainter>
#include <QPolygon>
#include <algorithm>

#include "core/chart/chart.h"
#include "draw/chart_glance.h"

namespace varnoki::draw {
namespace {

// Arrowheads point left into the target's edge: 6 pixels long and 7 pixels tall from top to
// bottom.
constexpr int kArrowLength = 6;
constexpr int kArrowHalfWidth = 3;

// A line starts and ends one pixel right of the block's raised edge, halfway down.
QPoint EdgePoint(QRect block) { return {block.right() + 2, block.center().y()}; }

// A missing target gets a thick red pen whatever its kind; otherwise a call changes the colour and
// a conditional jump the dashes.
QPen PenFor(const FlowLine& line) {
    if (line.missing) return QPen(kMissingLineColour, 2);
    QPen pen(line.kind == codegen::LinkKind::Call ? kCallLineColour : kFlowLineColour, 1);
    if (line.kind == codegen::LinkKind::ConditionalJump) pen.setDashPattern({3, 3});
    return pen;
}

}  // namespace

QRect FlowLine::Bounds() const {
    // A missing line's right edge is its stub's tip, otherwise it is the lane; the 2 pixels on the
    // right and the margin above and below cover the pen and the arrowhead or end bar.
    const int right = missing ? to.x() : laneX;
    return QRect(QPoint(from.x(), std::min(from.y(), to.y())), QPoint(right, std::max(from.y(), to.y())))
        .adjusted(0, -kArrowHalfWidth - 2, 2, kArrowHalfWidth + 2);
}

std::vector<FlowLine> FlowLinesOf(const chart::Chart& chart) {
    const ChartGlance& glance = GlanceOf(chart);
    if (glance.links.empty()) return {};
    const chart::FlowModel& model = chart.Flow();
    int chainRight = 0;
    // The lanes are measured against every object in the model, not only the blocks, so that no
    // lane crosses any object.
    for (const chart::FlowObject& object : model.Objects()) chainRight = std::max(chainRight, object.Rect().right());
    const std::vector<chart::BlockEntry> blocks = chart.Blocks();
    const auto rectOf = [&](std::size_t at) {
        // An object that cannot be found gives an empty rectangle instead of a null dereference.
        const chart::FlowObject* object = model.Find(blocks[at].object);
        return object ? object->Rect() : QRect();
    };
    std::vector<FlowLine> lines;
    lines.reserve(glance.links.size());
    for (const LanedLink& laned : glance.links) {
        const codegen::FlowLink& link = laned.link;
        const QPoint from = EdgePoint(rectOf(link.from));
        // Example: with the rightmost edge at 200, lane 2 stands at 200 + 18 + 2 × 8 = 234.
        const int laneX = chainRight + kFirstLaneGap + laned.lane * kLaneStep;
        const QPoint to = link.missing ? from + QPoint(kStubLength, 0) : EdgePoint(rectOf(link.to));
        lines.push_back({link.kind, link.missing, from, to, laneX});
    }
    return lines;
}

QRect FlowLinesExtent(const std::vector<FlowLine>& lines) {
    QRect extent;
    for (const FlowLine& line : lines) extent |= line.Bounds();
    return extent;
}

void PaintFlowLines(QPainter& painter, const std::vector<FlowLine>& lines, QRect area) {
    painter.save();
    for (const FlowLine& line : lines) {
        // The same bounds as the extent, so a line is skipped only when nothing it draws reaches
        // `area`.
        if (!line.Bounds().intersects(area)) continue;
        const QPen pen = PenFor(line);
        painter.setPen(pen);
        painter.setBrush(Qt::NoBrush);
        // Set again for each line, because the arrowhead of the line before left antialiasing on;
        // only the arrowhead is smoothed.
        painter.setRenderHint(QPainter::Antialiasing, false);
        if (line.missing) {
            // Goes out and ends against a bar: there is nowhere for it to go.
            painter.drawLine(line.from, line.to);
            painter.drawLine(line.to + QPoint(0, -kArrowHalfWidth - 1), line.to + QPoint(0, kArrowHalfWidth + 1));
            continue;
        }
        // The path goes out along the source's row to the lane, down or up the lane, and back in,
        // stopping at the arrow's base so that the filled head alone reaches `to`.
        const QPoint outer(line.laneX, line.from.y()), inner(line.laneX, line.to.y());
        const QPoint arrowBase = line.to + QPoint(kArrowLength, 0);
        painter.drawPolyline(QPolygon({line.from, outer, inner, arrowBase}));
        painter.setRenderHint(QPainter::Antialiasing);
        painter.setPen(Qt::NoPen);
        painter.setBrush(pen.color());
        painter.drawPolygon(
            QPolygon({line.to, arrowBase + QPoint(0, -kArrowHalfWidth), arrowBase + QPoint(0, kArrowHalfWidth)}));
    }
    painter.restore();
}

}  // namespace varnoki::draw
