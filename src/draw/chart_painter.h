#pragma once

#include <QPixmap>
#include <optional>
#include <vector>

#include "core/chart/flow_object.h"
#include "draw/chart_look.h"

class QPainter;

namespace varnoki::chart {
class Chart;
}

namespace varnoki::draw {

// Room right of and below the farthest object, so that the chart does not end at its last pixel.
inline constexpr int kChartMargin = 16;
// The area that holds every object of the chart and whatever the look draws beside them, in chart
// coordinates.
QRect ChartExtent(const chart::Chart& chart, ChartLook look);
// The whole chart as a picture: from the chart's corner to the farthest object and the margin.
QSize ChartCanvasSize(QRect extent);

// Draws the chart's objects and connections in chart coordinates, and what its look adds.
class ChartPainter {
public:
    // `pixelRatio`: device pixels per chart pixel where it will paint, so that pictures stay sharp
    // when the chart is drawn larger than on the screen.
    explicit ChartPainter(qreal pixelRatio = 1.0);

    // Everything that reaches into `area` (chart coordinates): connections first, then the objects
    // bottom to top, the selected item marked.
    void PaintChart(QPainter& painter, const chart::Chart& chart, QRect area,
                    std::optional<chart::SelectableItem> selection, ChartLook look) const;
    void PaintObject(QPainter& painter, const chart::FlowObject& object, bool selected) const;
    void PaintConnection(QPainter& painter, QLine line, bool selected) const;

    // How far beyond an object's rectangle its drawing may reach (edges, selection marks).
    static constexpr int kOverhang = 4;
    static QRect Grown(QRect rect) { return rect.adjusted(-kOverhang, -kOverhang, kOverhang, kOverhang); }

private:
    void PaintShape(QPainter& painter, const chart::FlowObject& object) const;
    void PaintPicture(QPainter& painter, const chart::FlowObject& object) const;
    void PaintText(QPainter& painter, const chart::FlowObject& object) const;

    // The chart's picture list: one picture, the robot of the end terminal.
    std::vector<QPixmap> pictures_;
};

}  // namespace varnoki::draw
