// bench_undo: undo and redo of a palette insertion in a 1,000-block chart, each until the view has
// repainted, and the chart state underneath (taking it, putting it back). Run it under xvfb-run (or
// with QT_QPA_PLATFORM=offscreen); it prints medians in milliseconds. One frame at 60 Hz is 16.7 ms.

#include <QAction>
#include <QApplication>
#include <QTest>
#include <QToolButton>
#include <algorithm>
#include <chrono>
#include <cstdio>
#include <functional>
#include <vector>

#include "chart_elements.h"
#include "gui/app/commands.h"
#include "gui/app/main_window.h"
#include "gui/chart/chart_view.h"
#include "gui/common/application_look.h"
#include "gui/common/main_window_names.h"
#include "timings.h"

using namespace varnoki;

namespace {

using Clock = std::chrono::steady_clock;

double Ms(Clock::time_point begin, Clock::time_point end) {
    return std::chrono::duration<double, std::milli>(end - begin).count();
}

struct Figures {
    double median;
    double worst;
};

Figures Summary(const std::vector<double>& values) { return {bench::Median(values), bench::Percentile(values, 1)}; }

// Runs `step`, lets the queued notifications reach the view and paints what they asked for.
double UntilRepainted(gui::ChartView& view, const std::function<void()>& step) {
    const auto begin = Clock::now();
    step();
    QApplication::processEvents();
    view.viewport()->repaint();
    return Ms(begin, Clock::now());
}

}  // namespace

int main(int argc, char* argv[]) {
    QApplication application(argc, argv);
    gui::PrepareApplicationLook();

    gui::MainWindow window;
    window.show();
    if (!QTest::qWaitForWindowExposed(&window)) return 1;
    chart::Chart& chart = window.Chart();
    for (int block = 0; block < 1000; ++block) chart.AppendBlock(chart::Kind{1 + block % 6});
    chart.LayoutChain();
    QApplication::processEvents();
    auto* view = window.findChild<gui::ChartView*>(QLatin1String(gui::kChartView));
    auto* item = window.findChild<QToolButton*>(QLatin1String(gui::kPaletteItemPrefix) + QLatin1Char('5'));
    QAction* undo = window.Commands().Action(gui::Command::Undo);
    QAction* redo = window.Commands().Action(gui::Command::Redo);

    // An insertion in the middle of the chain, shown in the view, as a person would have made it.
    const chart::ObjectId spot = test_support::SpotRectangle(chart, 1001);
    chart.Flow().Select(chart::SelectableItem{spot});
    chart.Flow().MakeVisible(spot);
    QApplication::processEvents();
    std::vector<double> inserts, undos, redos;
    for (int run = 0; run < 31; ++run) {
        inserts.push_back(UntilRepainted(*view, [&] { item->click(); }));
        undos.push_back(UntilRepainted(*view, [&] { undo->trigger(); }));
        redos.push_back(UntilRepainted(*view, [&] { redo->trigger(); }));
        undo->trigger();  // back to the insertion point, ready for the next run
        QApplication::processEvents();
    }
    const Figures insert = Summary(inserts), undone = Summary(undos), redone = Summary(redos);
    std::printf("1,000-block chart, until repainted: palette insertion (recorded) median %.2f ms, worst %.2f ms\n",
                insert.median, insert.worst);
    std::printf("  undo of the insertion: median %.2f ms, worst %.2f ms\n", undone.median, undone.worst);
    std::printf("  redo of the insertion: median %.2f ms, worst %.2f ms\n", redone.median, redone.worst);

    std::vector<double> captures, restores;
    const chart::ChartState state = chart.CaptureState();
    for (int run = 0; run < 31; ++run) {
        const auto begin = Clock::now();
        const chart::ChartState taken = chart.CaptureState();
        captures.push_back(Ms(begin, Clock::now()));
        chart.RemoveBlock(chart.Blocks()[500].object);
        const auto restoreBegin = Clock::now();
        chart.RestoreState(state);
        restores.push_back(Ms(restoreBegin, Clock::now()));
        QApplication::processEvents();
    }
    std::printf("chart state of 1,000 blocks: taking it median %.3f ms, putting back one removed block %.3f ms\n",
                Summary(captures).median, Summary(restores).median);
    return 0;
}
