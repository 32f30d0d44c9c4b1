#pragma once

#include <QString>
#include <vector>

#include "draw/chart_look.h"

class QPrinter;

namespace varnoki::chart {
class Chart;
}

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

// Where a page may end cleanly: the top edge of every block and of the end terminal.
std::vector<int> CleanCuts(const chart::Chart& chart);

// Prints the whole chart at its size on the screen (smaller only if it is wider than the paper),
// on as many pages as it needs, each headed by `documentName` and "第 n 頁，共 m 頁". Returns the
// number of pages; raises varnoki::Error when the printer cannot be started.
int PrintChart(QPrinter& printer, const chart::Chart& chart, draw::ChartLook look, const QString& documentName);

}  // namespace varnoki::gui
