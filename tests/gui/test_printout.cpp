// The chart on paper: where pages end, where the program text goes, and what reaches the printer.

#include <QFile>
#include <QImage>
#include <QPainter>
#include <QPrinter>
#include <QTemporaryDir>

#include "core/chart/chart.h"
#include "core/chart/kind_table.h"
#include "core/error.h"
#include "gui/chart/chart_print.h"
#include "main_window_fixture.h"
#include "qt_warnings.h"

using namespace varnoki;
using namespace varnoki::gui::testing;

namespace {

// `count` blocks, every third one a named block 40 pixels high, as a pupil's chart has them.
void AddBlocks(chart::Chart& chart, int count) {
    for (int i = 0; i < count; ++i) {
        const chart::ObjectId block = chart.AppendBlock(i % 3 == 0 ? chart::Kind::Label : chart::Kind::Drive);
        if (i % 3 == 0) chart.SetBlockHeight(block, chart::kNamedBlockHeight);
    }
    chart.LayoutChain();
}

// The object of the chart whose rectangle a page ending at `y` would cut through, if any.
std::optional<QRect> CutThrough(const chart::Chart& chart, int y) {
    for (const chart::FlowObject& object : chart.Flow().Objects())
        if (object.Rect().top() < y && y <= object.Rect().bottom()) return object.Rect();
    return std::nullopt;
}

int PdfPages(const QString& path) {
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly)) return -1;
    const QByteArray content = file.readAll();
    if (!content.startsWith("%PDF")) return -1;
    return static_cast<int>(content.count("/Type /Page\n") + content.count("/Type /Page\r") +
                            content.count("/Type /Page "));
}

bool HasInk(const QImage& image, QRect area) {
    for (int y = area.top(); y <= area.bottom(); ++y)
        for (int x = area.left(); x <= area.right(); ++x)
            if (qGray(image.pixel(x, y)) < 128) return true;
    return false;
}

}  // namespace

class PrintoutTest : public QObject {
    Q_OBJECT

private slots:
    void init() { varnoki::gui::testing::FailOnQtWarnings(); }

    // The bands of a real chart: together the whole chart, none taller than the page, and every
    // break between two objects, never through one.
    void pageBreaksFallBetweenBlocksAndAnExactFitIsOnePage() {
        chart::Chart chart;
        AddBlocks(chart, 12);
        const int height = gui::PrintedChartSize(chart, {}).height();
        const std::vector<int> cuts = gui::CleanCuts(chart);
        const QRect last = chart.Flow().Find(chart.Blocks().back().object)->Rect();
        const QRect end = chart.Flow().Find(chart::MainObject(*chart.Elements().back()))->Rect();
        QCOMPARE(cuts.back(), end.top());
        // Down to the end terminal's last stroke: the margin below it is no reason for a page.
        const int wholeChart = end.bottom() + 1 + draw::ChartPainter::kOverhang;

        const struct {
            const char* name;
            int page;
            std::optional<std::vector<int>> breaks;  // where the pages end, when the row fixes it
        } cases[] = {
            {"exactly the chart's height: one page", wholeChart, std::vector<int>{}},
            {"a pixel short: the end terminal on a page of its own", wholeChart - 1, std::vector<int>{end.top()}},
            {"a page ending at the last block's top", last.top(), std::vector<int>{last.top()}},
            {"a pixel short of the last block's bottom: the break above it", last.bottom(),
             std::vector<int>{last.top()}},
            {"a third of the chart", height / 3, std::nullopt},
            {"a block and its insertion point", 2 * 32 + 8, std::nullopt},
        };
        for (const auto& c : cases) {
            const std::vector<gui::PageBand> bands = gui::PageBands(height, c.page, cuts);
            QVERIFY2(!bands.empty() && bands.front().top == 0 && bands.back().bottom == height, c.name);
            std::vector<int> breaks;
            for (std::size_t i = 0; i < bands.size(); ++i) {
                QVERIFY2(bands[i].bottom > bands[i].top && bands[i].bottom - bands[i].top <= c.page, c.name);
                if (i == 0) continue;
                QVERIFY2(bands[i].top == bands[i - 1].bottom, c.name);
                breaks.push_back(bands[i].top);
                const std::optional<QRect> cut = CutThrough(chart, bands[i].top);
                QVERIFY2(!cut, qPrintable(QStringLiteral("%1: the break at %2 cuts the object at %3 to %4")
                                              .arg(c.name)
                                              .arg(bands[i].top)
                                              .arg(cut ? cut->top() : 0)
                                              .arg(cut ? cut->bottom() : 0)));
            }
            if (c.breaks) QVERIFY2(breaks == *c.breaks, c.name);
        }
        // A page shorter than a block can only cut through it.
        QCOMPARE(gui::PageBands(100, 30, {50}).size(), std::size_t{4});
        QVERIFY(gui::PageBands(0, 100, {}).empty());
    }

    // Laid out from the numbers: a page 1000 × 1000 below its heading, a chart 200 wide at its own
    // size, lines 10 high, 20 between the chart and the text.
    void theProgramGoesBesideTheChartWhenBothFitElseAfterIt() {
        using Page = gui::PrintPage;
        using Band = gui::PageBand;
        const struct {
            const char* name;
            QSize chart;
            double textWidth;
            int lines;
            bool beside;
            double chartScale;
            double textScale;
            std::vector<Page> pages;
        } cases[] = {
            {"beside", {200, 500}, 300, 30, true, 1, 1, {{Band{0, 500}, 0, 30, 0}}},
            {"beside, exactly as wide as the page", {200, 500}, 780, 30, true, 1, 1, {{Band{0, 500}, 0, 30, 0}}},
            {"beside, a long program on pages of its own",
             {200, 500},
             300,
             250,
             true,
             1,
             1,
             {{Band{0, 500}, 0, 100, 0}, {std::nullopt, 100, 200, 0}, {std::nullopt, 200, 250, 0}}},
            {"a pixel too wide: after, below the chart",
             {200, 500},
             781,
             30,
             false,
             1,
             1,
             {{Band{0, 500}, 0, 30, 520}}},
            {"after, running on to the next page",
             {200, 500},
             781,
             60,
             false,
             1,
             1,
             {{Band{0, 500}, 0, 48, 520}, {std::nullopt, 48, 60, 0}}},
            {"after a chart that fills its page exactly",
             {200, 1000},
             900,
             5,
             false,
             1,
             1,
             {{Band{0, 1000}, 0, 0, 0}, {std::nullopt, 0, 5, 0}}},
            {"a chart two pages long, the text below its second band",
             {200, 1500},
             900,
             5,
             false,
             1,
             1,
             {{Band{0, 1000}, 0, 0, 0}, {Band{1000, 1500}, 0, 5, 520}}},
            {"text wider than the paper, smaller", {200, 500}, 2000, 30, false, 1, 0.5, {{Band{0, 500}, 0, 30, 520}}},
            {"a chart wider than the paper, smaller",
             {2000, 1000},
             300,
             10,
             false,
             0.5,
             1,
             {{Band{0, 1000}, 0, 10, 520}}},
        };
        for (const auto& c : cases) {
            gui::PrintMeasures measures;
            measures.area = QSizeF(1000, 1000);
            measures.chart = c.chart;
            measures.lineHeight = 10;
            measures.textWidth = c.textWidth;
            measures.lineCount = c.lines;
            measures.gap = 20;
            const gui::PrintLayout layout = gui::LayOutPrint(measures);
            QVERIFY2(layout.textBeside == c.beside, c.name);
            QVERIFY2(layout.textLeft == (c.beside ? 220 : 0), c.name);
            QVERIFY2(layout.chartScale == c.chartScale && layout.textScale == c.textScale, c.name);
            QVERIFY2(layout.pages == c.pages, c.name);
        }
    }

    // Through a real paint device: a chart exactly as tall as the room under the heading is one page.
    void aChartAsTallAsThePageIsPrintedOnOnePage() {
        chart::Chart chart;
        AddBlocks(chart, 12);
        QImage device(1, 1, QImage::Format_RGB32);
        const double heading =
            1000 - gui::ChartPrintout(chart, {}, QString(), device, QSizeF(800, 1000)).Area().height();
        const int height = gui::PrintedChartSize(chart, {}).height();
        QCOMPARE(gui::ChartPrintout(chart, {}, QString(), device, QSizeF(800, heading + height)).PageCount(), 1);
        QCOMPARE(gui::ChartPrintout(chart, {}, QString(), device, QSizeF(800, heading + height - 1)).PageCount(), 2);
    }

    // A page painted as the printer gets it: the heading, the chart at the left, and the program
    // the chart generates in a column beside it.
    void aPageShowsTheHeadingTheChartAndItsProgramBesideIt() {
        chart::Chart chart;
        AddBlocks(chart, 6);
        QImage page(QSize(794, 1123), QImage::Format_RGB32);  // A4 at 96 dots per inch
        page.fill(Qt::white);
        const gui::ChartPrintout printout(chart, {}, QStringLiteral("patrol.lcs"), page, page.size());
        QCOMPARE(printout.PageCount(), 1);
        const gui::PrintLayout& layout = printout.Layout();
        QVERIFY(layout.textBeside);
        QPainter painter(&page);
        printout.PaintPage(painter, 0);
        painter.end();
        const int top = qRound(page.height() - printout.Area().height());
        const QRect block = chart.Flow().Find(chart.Blocks().front().object)->Rect().translated(0, top);
        QCOMPARE(page.pixelColor(block.center() + QPoint(-40, 0)), QColor(0x00, 0x80, 0x80));
        QVERIFY2(HasInk(page, QRect(0, 0, page.width(), top)), "no heading");
        const int textLeft = qRound(layout.textLeft);
        QVERIFY2(textLeft >= gui::PrintedChartSize(chart, {}).width(), "the text over the chart");
        QVERIFY2(HasInk(page, QRect(textLeft, top, 200, 100)), "no program beside the chart");
        const int chartBottom = top + gui::PrintedChartSize(chart, {}).height();
        QVERIFY2(!HasInk(page, QRect(0, chartBottom + 20, page.width(), 100)), "something below the chart");
    }

    // To a PDF file: as many pages as laid out, the program beside the chart on A4 and after it on a
    // narrow strip, or the pages the print dialog asked for.
    void printingWritesThePagesLaidOutOrThoseAskedFor() {
        chart::Chart chart;
        AddBlocks(chart, 60);
        QTemporaryDir dir;
        const auto laidOut = [&chart](const QPageSize& paper) {
            QPrinter measure(QPrinter::HighResolution);
            measure.setPageSize(paper);
            return gui::ChartPrintout(chart, {}, {}, measure,
                                      measure.pageLayout().paintRectPixels(measure.resolution()).size())
                .Layout();
        };
        QPageSize paper(QPageSize::A4);
        const auto print = [&](int from, int to) {
            QPrinter printer(QPrinter::HighResolution);
            printer.setOutputFormat(QPrinter::PdfFormat);
            printer.setOutputFileName(dir.filePath(QStringLiteral("chart.pdf")));
            printer.setPageSize(paper);
            if (from > 0) {
                printer.setPrintRange(QPrinter::PageRange);
                printer.setFromTo(from, to);
            }
            return gui::PrintChart(printer, chart, {}, QStringLiteral("long.lcs"));
        };
        const gui::PrintLayout a4 = laidOut(paper);
        QVERIFY(a4.textBeside);
        const int pages = static_cast<int>(a4.pages.size());
        QVERIFY2(pages >= 3, qPrintable(QString::number(pages)));
        QCOMPARE(print(0, 0), pages);
        QCOMPARE(PdfPages(dir.filePath(QStringLiteral("chart.pdf"))), pages);

        // A strip of paper narrower than the chart: the chart smaller, the program after it, the last
        // of it on pages of its own.
        paper = QPageSize(QSizeF(40, 150), QPageSize::Millimeter);
        const gui::PrintLayout strip = laidOut(paper);
        QVERIFY(!strip.textBeside && strip.chartScale < a4.chartScale);
        QVERIFY(!strip.pages.back().band && strip.pages.back().endLine > strip.pages.back().firstLine);
        QCOMPARE(print(0, 0), static_cast<int>(strip.pages.size()));
        QCOMPARE(PdfPages(dir.filePath(QStringLiteral("chart.pdf"))), static_cast<int>(strip.pages.size()));

        paper = QPageSize(QPageSize::A4);
        QCOMPARE(print(2, 3), 2);
        QCOMPARE(PdfPages(dir.filePath(QStringLiteral("chart.pdf"))), 2);
        QCOMPARE(print(pages, 99), 1);
        QFile::remove(dir.filePath(QStringLiteral("chart.pdf")));
        QVERIFY_THROWS_EXCEPTION(Error, print(pages + 1, pages + 1));
        // A block whose record cannot be read has no program to print: an error, and no paper.
        chart.SetBlockRecord(chart.Blocks().front().object, "<CtrlNode type=\"1\"><mode>");
        QVERIFY_THROWS_EXCEPTION(Error, print(0, 0));
        QVERIFY(!QFile::exists(dir.filePath(QStringLiteral("chart.pdf"))));
    }
};

VARNOKI_GUI_TEST_MAIN(PrintoutTest)
#include "test_printout.moc"
