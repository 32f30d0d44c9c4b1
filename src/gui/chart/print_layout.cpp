#include "gui/chart/print_layout.h"

#include <algorithm>
#include <cmath>

namespace varnoki::gui {
namespace {

// Printer pixels are computed in floating point: a chart that fits exactly must not lose its last
// pixel row (and gain a page) to a rounding error.
constexpr double kRoundingSlack = 1e-6;

int WholeFits(double length, double unit) {
    return unit > 0 ? static_cast<int>(std::floor(length / unit + kRoundingSlack)) : 0;
}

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

PrintLayout LayOutPrint(const PrintMeasures& m) {
    PrintLayout layout;
    const double width = m.area.width();
    layout.chartScale = std::min(m.chartScale, width / std::max(1, m.chart.width()));
    const double chartWidth = m.chart.width() * layout.chartScale;
    layout.textBeside = chartWidth + m.gap + m.textWidth <= width + kRoundingSlack;
    layout.textLeft = layout.textBeside ? chartWidth + m.gap : 0;
    layout.textScale = layout.textBeside || m.textWidth <= width ? 1.0 : width / m.textWidth;

    const std::vector<PageBand> bands =
        PageBands(m.chart.height(), std::max(1, WholeFits(m.area.height(), layout.chartScale)), m.cuts);
    const double lineHeight = m.lineHeight * layout.textScale;
    for (const PageBand& band : bands) layout.pages.push_back({band});

    int line = 0;
    std::size_t page = 0;
    if (!layout.textBeside && !bands.empty()) {
        // After the chart: below its last band while a line fits there.
        const double below = (bands.back().bottom - bands.back().top) * layout.chartScale + m.gap;
        page = WholeFits(m.area.height() - below, lineHeight) > 0 ? bands.size() - 1 : bands.size();
    }
    while (line < m.lineCount) {
        if (page == layout.pages.size()) layout.pages.push_back({});
        PrintPage& on = layout.pages[page];
        on.textTop = !layout.textBeside && on.band ? (on.band->bottom - on.band->top) * layout.chartScale + m.gap : 0;
        on.firstLine = line;
        // A line taller than the page still goes on one, rather than on none for ever.
        line = std::min(m.lineCount, line + std::max(1, WholeFits(m.area.height() - on.textTop, lineHeight)));
        on.endLine = line;
        ++page;
    }
    return layout;
}

}  // namespace varnoki::gui
