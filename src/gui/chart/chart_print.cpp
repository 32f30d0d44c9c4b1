#include "gui/chart/chart_print.h"

#include <QPainter>
#include <QPrinter>
#include <algorithm>

#include "core/chart/chart.h"
#include "core/error.h"
#include "draw/chart_painter.h"
#include "draw/fonts.h"

namespace varnoki::gui {
namespace {

// The chart keeps the size it has on a screen of 96 dots per inch: a block is about 8 mm high.
constexpr double kScreenDotsPerInch = 96.0;
// The heading's type size and the room it takes, in points.
constexpr double kHeadingPoints = 10.0;
constexpr double kHeadingRoomPoints = 24.0;

}  // namespace

std::vector<PageBand> PageBands(int height, int pageHeight, const std::vector<int>& cuts) {
    std::vector<PageBand> bands;
    if (height <= 0 || pageHeight <= 0) return bands;
    int top = 0;
    while (top < height) {
        int bottom = top + pageHeight;
        if (bottom >= height) {
            bottom = height;
        } else {
            // The last cut that still fits on this page, if any lies below its top.
            const auto after = std::upper_bound(cuts.begin(), cuts.end(), bottom);
            if (after != cuts.begin() && *std::prev(after) > top) bottom = *std::prev(after);
        }
        bands.push_back({top, bottom});
        top = bottom;
    }
    return bands;
}

std::vector<int> CleanCuts(const chart::Chart& chart) {
    std::vector<int> cuts;
    for (const chart::ElementPtr& element : chart.Elements()) {
        if (std::holds_alternative<chart::TSeqPanel>(*element) || std::holds_alternative<chart::TEndPanel>(*element))
            cuts.push_back(chart.Flow().Find(chart::MainObject(*element))->top);
    }
    std::sort(cuts.begin(), cuts.end());
    return cuts;
}

int PrintChart(QPrinter& printer, const chart::Chart& chart, draw::ChartLook look, const QString& documentName) {
    const QSize canvas = draw::ChartCanvasSize(draw::ChartExtent(chart, look));
    const QRectF page = printer.pageLayout().paintRectPixels(printer.resolution());
    const double dotsPerPoint = printer.resolution() / 72.0;
    const double headingRoom = kHeadingRoomPoints * dotsPerPoint;
    const double scale =
        std::min(printer.resolution() / kScreenDotsPerInch, page.width() / std::max(1, canvas.width()));
    const int bandHeight = static_cast<int>((page.height() - headingRoom) / scale);
    const std::vector<PageBand> bands = PageBands(canvas.height(), bandHeight, CleanCuts(chart));

    QPainter painter;
    if (!painter.begin(&printer)) throw Error("無法開始打印：打印機沒有回應。");
    QFont heading = draw::MingFont(12);
    heading.setPointSizeF(kHeadingPoints);
    const draw::ChartPainter chartPainter;
    for (std::size_t i = 0; i < bands.size(); ++i) {
        if (i > 0) printer.newPage();
        // The painter starts at the corner of the printable area.
        const QRectF area(0, 0, page.width(), page.height());
        painter.setFont(heading);
        painter.setPen(Qt::black);
        const QRectF headingLine(area.left(), area.top(), area.width(), headingRoom * 0.7);
        painter.drawText(headingLine, Qt::AlignLeft | Qt::AlignVCenter, documentName);
        painter.drawText(headingLine, Qt::AlignRight | Qt::AlignVCenter,
                         QStringLiteral("第 %1 頁，共 %2 頁").arg(i + 1).arg(bands.size()));
        painter.drawLine(QPointF(area.left(), headingLine.bottom()), QPointF(area.right(), headingLine.bottom()));

        const PageBand& band = bands[i];
        const QRect shown(0, band.top, canvas.width(), band.bottom - band.top);
        painter.save();
        painter.translate(area.left(), area.top() + headingRoom);
        painter.scale(scale, scale);
        painter.translate(0, -band.top);
        painter.setClipRect(shown);
        chartPainter.PaintChart(painter, chart, shown, std::nullopt, look);
        painter.restore();
    }
    return static_cast<int>(bands.size());
}

}  // namespace varnoki::gui
