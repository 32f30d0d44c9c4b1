// bench_glance: what the chart's parameters and flow lines cost to draw in a 1,000-block chart full
// of loops, jumps and calls. A view frame (the part the window shows) must stay within 16 ms, also
// the first one after an edit, when the records are read again; the whole chart as one picture is
// printed beside it for comparison. Run it under xvfb-run (or with QT_QPA_PLATFORM=offscreen); it
// prints medians and worst cases in milliseconds.

#include <QApplication>
#include <QImage>
#include <QPainter>
#include <QScrollBar>
#include <QTest>
#include <chrono>
#include <cstdio>
#include <functional>
#include <vector>

#include "core/chart/kind_table.h"
#include "core/chart/record.h"
#include "draw/chart_painter.h"
#include "gui/app/main_window.h"
#include "gui/chart/chart_view.h"
#include "gui/common/application_look.h"
#include "gui/common/main_window_names.h"
#include "timings.h"

using namespace varnoki;
using varnoki::bench::Median;
using varnoki::bench::Percentile;

namespace {

void Append(chart::Chart& chart, chart::Kind kind, const std::vector<chart::FieldValue>& values) {
    const chart::ObjectId block = chart.AppendBlock(kind);
    chart.SetBlockRecord(block, chart::WriteFields(chart::RowOf(kind), values));
}

// Groups of ten blocks: a counted loop round a drive, a turn and a melody, a label, a conditional
// jump back to it, a call, and a jump to a label that is not there; the subroutines at the end.
void BuildChart(chart::Chart& chart) {
    using enum chart::Kind;
    for (int group = 0; group < 96; ++group) {
        const std::string label = "L" + std::to_string(group);
        Append(chart, Label, {label});
        Append(chart, LoopHead, {4, group % 3});
        Append(chart, Drive, {2, 2000});
        Append(chart, Turn, {3, 500});
        Append(chart, Melody, {2, true, std::string("81A1C1F2")});
        Append(chart, LoopTail, {group % 3});
        Append(chart, ConditionalJump, {std::string("A<3"), label});
        Append(chart, Call, {"S" + std::to_string(group % 20)});
        Append(chart, Jump, {"M" + std::to_string(group)});
        Append(chart, Delay, {100});
    }
    for (int sub = 0; sub < 20; ++sub) {
        Append(chart, SubroutineStart, {"S" + std::to_string(sub)});
        Append(chart, SubroutineEnd, {});
    }
    chart.LayoutChain();
}

template <typename Run>
std::vector<double> Times(int runs, Run&& run) {
    std::vector<double> times;
    for (int i = 0; i < runs; ++i) {
        const auto begin = std::chrono::steady_clock::now();
        run();
        times.push_back(std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - begin).count());
    }
    return times;
}

void Report(const char* what, const std::vector<double>& times) {
    std::printf("%s: median %.2f ms, 90th percentile %.2f ms, worst %.2f ms (of %zu)\n", what, Median(times),
                Percentile(times, 0.9), Percentile(times, 1.0), times.size());
}

}  // namespace

int main(int argc, char* argv[]) {
    QApplication application(argc, argv);
    gui::PrepareApplicationLook();
    gui::MainWindow window;
    window.resize(900, 700);
    window.show();
    if (!QTest::qWaitForWindowExposed(&window)) return 1;
    chart::Chart& chart = window.Chart();
    BuildChart(chart);
    std::printf("%d blocks\n", chart.BlockCount());
    auto* view = window.findChild<gui::ChartView*>(QLatin1String(gui::kChartView));
    QApplication::processEvents();

    // Halfway down, where lines of every lane pass.
    const auto frame = [&] { view->viewport()->repaint(); };
    view->verticalScrollBar()->setValue(view->verticalScrollBar()->maximum() / 2);
    QApplication::processEvents();
    Report("view frame, options off", Times(31, frame));
    view->SetLook({.parameters = true, .flowLines = true});
    QApplication::processEvents();
    Report("view frame, parameters and flow lines", Times(31, frame));

    // An edit changes a record: the first frame after it reads every record again.
    const chart::ObjectId delay = chart.Blocks()[9].object;
    int wait = 0;
    Report("first view frame after a record change", Times(31, [&] {
               chart.SetBlockRecord(delay, chart::WriteFields(chart::RowOf(chart::Kind::Delay), {++wait}));
               frame();
           }));

    const QRect extent = draw::ChartExtent(chart, view->Look());
    QImage image(draw::ChartCanvasSize(extent), QImage::Format_ARGB32_Premultiplied);
    const draw::ChartPainter painter;
    const auto whole = [&](draw::ChartLook look) {
        return [&, look] {
            image.fill(Qt::white);
            QPainter on(&image);
            painter.PaintChart(on, chart, image.rect(), std::nullopt, look);
        };
    };
    Report("whole chart as one picture, options off", Times(7, whole({})));
    Report("whole chart as one picture, parameters and flow lines", Times(7, whole(view->Look())));
    return 0;
}
