#pragma once

#include <QFont>
#include <QString>
#include <QStringList>
#include <vector>

#include "draw/chart_look.h"
#include "draw/chart_painter.h"
#include "gui/chart/print_layout.h"

class QPaintDevice;
class QPainter;
class QPrinter;

namespace varnoki::chart {
class Chart;
}

namespace varnoki::gui {

// Where a page may end cleanly: the top edge of every element of the chain (a block, an insertion
// point, a terminal), so that a page ends between two of them.
std::vector<int> CleanCuts(const chart::Chart& chart);
// The chart as printed: from its corner to its right margin and down to its last stroke (the margin
// below it alone would make a blank page).
QSize PrintedChartSize(const chart::Chart& chart, draw::ChartLook look);

// The chart on paper: at its size on the screen (smaller only if it is wider than the paper), with
// the program it generates beside it or after it, each page headed by the document's name and
// "第 n 頁，共 m 頁".
class ChartPrintout {
public:
    // Lays out the pages for a paint device whose pages have a printable area of `page` device
    // pixels. Raises varnoki::Error when the chart's program cannot be generated.
    ChartPrintout(const chart::Chart& chart, draw::ChartLook look, const QString& documentName,
                  const QPaintDevice& device, QSizeF page);

    const PrintLayout& Layout() const { return layout_; }
    // The room on a page below its heading.
    QSizeF Area() const;
    int PageCount() const { return static_cast<int>(layout_.pages.size()); }
    // Paints page `index` (from 0) with the painter's origin at the corner of the printable area.
    void PaintPage(QPainter& painter, int index) const;

private:
    void PaintHeading(QPainter& painter, int index) const;
    void PaintProgram(QPainter& painter, const PrintPage& page) const;

    const chart::Chart& chart_;
    draw::ChartLook look_;
    QString documentName_;
    QStringList program_;
    QSizeF page_;
    QFont headingFont_;
    QFont textFont_;
    double headingRoom_;
    double lineHeight_;
    int chartWidth_;
    PrintLayout layout_;
    draw::ChartPainter chartPainter_;
};

// Prints the chart's printout, or the pages the print dialog asked for. Returns the number of pages
// printed; raises varnoki::Error when the printer cannot be started, the program cannot be generated
// or the pages asked for are not there.
int PrintChart(QPrinter& printer, const chart::Chart& chart, draw::ChartLook look, const QString& documentName);

}  // namespace varnoki::gui
