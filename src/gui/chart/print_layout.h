#pragma once

#include <QSize>
#include <QSizeF>
#include <optional>
#include <vector>

namespace varnoki::gui {

// The stretch of the chart one page shows, in chart coordinates, top included, bottom not.
struct PageBand {
    int top;
    int bottom;
    friend bool operator==(const PageBand&, const PageBand&) = default;
};

// Cuts a chart `height` pixels high into bands of at most `pageHeight`, each ending at the last of
// the `cuts` (ascending) that fits, so that a page ends between two blocks; straight through only
// where no cut fits.
std::vector<PageBand> PageBands(int height, int pageHeight, const std::vector<int>& cuts);

// What the printout is laid out from. Lengths on paper are in the printer's pixels, the chart's in
// chart pixels.
struct PrintMeasures {
    QSizeF area;            // the printable area of a page below its heading
    QSize chart;            // the drawn chart, from its corner to its right margin and its last stroke
    double chartScale = 1;  // printer pixels per chart pixel at the chart's size on the screen
    std::vector<int> cuts;  // where a page may end cleanly, ascending
    double lineHeight = 1;  // one line of the program text
    double textWidth = 0;   // the widest line of the program text
    int lineCount = 0;
    double gap = 0;  // between the chart and the program text
};

// What one page shows: a band of the chart and a run of the program's lines.
struct PrintPage {
    std::optional<PageBand> band;
    int firstLine = 0;
    int endLine = 0;     // one past the last line; equal to firstLine when the page has no text
    double textTop = 0;  // where the first line starts, from the top of the area

    friend bool operator==(const PrintPage&, const PrintPage&) = default;
};

struct PrintLayout {
    double chartScale = 1;  // smaller than asked only when the chart is wider than the paper
    bool textBeside = false;
    double textLeft = 0;
    double textScale = 1;  // below 1 when the program's widest line is wider than the paper
    std::vector<PrintPage> pages;
};

// The chart on as many pages as its bands need, the program text in a column right of it when both
// fit side by side at their own size, else after the chart: below its last band when a line still
// fits there, on pages of its own from there on. Every page has a band or a line.
PrintLayout LayOutPrint(const PrintMeasures& measures);

}  // namespace varnoki::gui
