/*
 * Prints the chart beside its generated program. ChartPrintout measures everything in device dots:
 * heading room, program line height and widest line, chart size, and the sorted tops of the
 * chart's elements as cuts. It hands these to LayOutPrint, whose pages each hold a band of the
 * chart and a run of program lines. PaintPage draws the heading, then the scaled chart band, then
 * the lines. PrintChart maps the printer's page range onto that layout.
 */
#include "gui/chart/chart_print.h"

#include <QFontMetricsF>
#include <QPainter>
#include <QPrinter>
#include <algorithm>

#include "core/chart/chart.h"
#include "core/codegen/program_text.h"
#include "core/error.h"
#include "core/text/big5.h"
#include "draw/fonts.h"

namespace varnoki::gui {
namespace {

// The chart keeps the size it has on a screen of 96 dots per inch: a block is about 8 mm high.
constexpr double kScreenDotsPerInch = 96.0;
// The type sizes of the heading and of the program text, the room the heading takes and the space
// between the chart and the program beside it, in points.
constexpr double kHeadingPoints = 10.0;
constexpr double kTextPoints = 10.0;
constexpr double kHeadingRoomPoints = 24.0;
constexpr double kGapPoints = 18.0;

// The pixel size only picks the face; setting the point size then replaces it.
QFont PrintFont(double points) {
    QFont font = draw::MingFont(12);
    font.setPointSizeF(points);
    return font;
}

QStringList ProgramLines(const chart::Chart& chart) {
    QStringList lines;
    for (const std::string& line : codegen::GenerateProgramText(chart))
        lines << text::Big5ToUnicode(text::Big5View(line));
    return lines;
}

}  // namespace

std::vector<int> CleanCuts(const chart::Chart& chart) {
    std::vector<int> cuts;
    for (const chart::ElementPtr& element : chart.Elements())
        cuts.push_back(chart.Flow().Find(chart::MainObject(*element))->top);
    std::sort(cuts.begin(), cuts.end());
    return cuts;
}

QSize PrintedChartSize(const chart::Chart& chart, draw::ChartLook look) {
    const QRect extent = draw::ChartExtent(chart, look);
    // Height runs to the last row of the extent (bottom()+1, never below 0) plus the painter's
    // overhang.
    return {draw::ChartCanvasSize(extent).width(), std::max(0, extent.bottom() + 1) + draw::ChartPainter::kOverhang};
}

ChartPrintout::ChartPrintout(const chart::Chart& chart, draw::ChartLook look, const QString& documentName,
                             const QPaintDevice& device, QSizeF page)
    : chart_(chart),
      look_(look),
      documentName_(documentName),
      program_(ProgramLines(chart)),
      page_(page),
      headingFont_(PrintFont(kHeadingPoints)),
      textFont_(PrintFont(kTextPoints)) {
    // Example: at 600 logical dpi a point is 600/72 ≈ 8.33 dots, so the 24-point heading room is
    // 200 dots.
    const double dotsPerPoint = device.logicalDpiY() / 72.0;
    headingRoom_ = kHeadingRoomPoints * dotsPerPoint;
    const QFontMetricsF metrics(textFont_, &device);
    lineHeight_ = metrics.lineSpacing();
    double textWidth = 0;
    for (const QString& line : program_) textWidth = std::max(textWidth, metrics.horizontalAdvance(line));

    PrintMeasures measures;
    measures.area = Area();
    measures.chart = PrintedChartSize(chart, look);
    chartWidth_ = measures.chart.width();
    // At 600 dpi one screen dot becomes 600/96 = 6.25 printer dots.
    measures.chartScale = device.logicalDpiY() / kScreenDotsPerInch;
    measures.cuts = CleanCuts(chart);
    measures.lineHeight = lineHeight_;
    measures.textWidth = textWidth;
    measures.lineCount = static_cast<int>(program_.size());
    measures.gap = kGapPoints * dotsPerPoint;
    layout_ = LayOutPrint(measures);
    chartPainter_ = draw::ChartPainter(layout_.chartScale);
}

QSizeF ChartPrintout::Area() const { return {page_.width(), page_.height() - headingRoom_}; }

void ChartPrintout::PaintPage(QPainter& painter, int index) const {
    const PrintPage& page = layout_.pages.at(static_cast<std::size_t>(index));
    PaintHeading(painter, index);
    painter.save();
    painter.translate(0, headingRoom_);
    if (page.band) {
        // The band is in chart units: the painter scales to device dots and shifts up by the
        // band's top, so that top lands under the heading, and the clip keeps neighbouring rows
        // off this page.
        const QRect shown(0, page.band->top, chartWidth_, page.band->bottom - page.band->top);
        painter.save();
        painter.scale(layout_.chartScale, layout_.chartScale);
        painter.translate(0, -page.band->top);
        painter.setClipRect(shown);
        chartPainter_.PaintChart(painter, chart_, shown, std::nullopt, look_);
        painter.restore();
    }
    PaintProgram(painter, page);
    painter.restore();
}

void ChartPrintout::PaintHeading(QPainter& painter, int index) const {
    painter.setFont(headingFont_);
    painter.setPen(Qt::black);
    const QRectF line(0, 0, page_.width(), headingRoom_ * 0.7);
    const QString pageNumber = QStringLiteral("第 %1 頁，共 %2 頁").arg(index + 1).arg(PageCount());
    painter.drawText(line, Qt::AlignRight | Qt::AlignVCenter, pageNumber);
    // On narrow paper the name gives way to the page number rather than running into it.
    const QFontMetricsF metrics(headingFont_, painter.device());
    // Room for the name is the line less the page number and two average characters; a negative
    // room becomes 0 for elision.
    const double room = line.width() - metrics.horizontalAdvance(pageNumber) - metrics.averageCharWidth() * 2;
    painter.drawText(line, Qt::AlignLeft | Qt::AlignVCenter,
                     metrics.elidedText(documentName_, Qt::ElideMiddle, std::max(0.0, room)));
    painter.drawLine(QPointF(0, line.bottom()), QPointF(page_.width(), line.bottom()));
}

void ChartPrintout::PaintProgram(QPainter& painter, const PrintPage& page) const {
    if (page.firstLine == page.endLine) return;
    painter.save();
    painter.setFont(textFont_);
    painter.setPen(Qt::black);
    painter.translate(layout_.textLeft, page.textTop);
    painter.scale(layout_.textScale, layout_.textScale);
    const double ascent = QFontMetricsF(textFont_, painter.device()).ascent();
    for (int line = page.firstLine; line < page.endLine; ++line)
        painter.drawText(QPointF(0, (line - page.firstLine) * lineHeight_ + ascent), program_.at(line));
    painter.restore();
}

int PrintChart(QPrinter& printer, const chart::Chart& chart, draw::ChartLook look, const QString& documentName) {
    const QRectF page = printer.pageLayout().paintRectPixels(printer.resolution());
    const ChartPrintout printout(chart, look, documentName, printer, page.size());
    int first = 1;
    int last = printout.PageCount();
    // fromPage 0 means no range was chosen. Example: pages 2 to 9 of a 5-page printout give first
    // 2, last 5; a toPage below fromPage is raised to fromPage.
    if (printer.printRange() == QPrinter::PageRange && printer.fromPage() > 0) {
        first = printer.fromPage();
        last = std::min(last, std::max(first, printer.toPage()));
    }
    if (first > last) {
        throw Error(
            QStringLiteral("無法打印第 %1 頁：流程圖只有 %2 頁。").arg(first).arg(printout.PageCount()).toStdString());
    }

    QPainter painter;
    if (!painter.begin(&printer)) throw Error("無法開始打印：打印機沒有回應。");
    for (int index = first - 1; index < last; ++index) {
        // newPage comes only between pages; the first page is the one begin opened.
        if (index > first - 1) printer.newPage();
        printout.PaintPage(painter, index);
    }
    return last - first + 1;
}

}  // namespace varnoki::gui
