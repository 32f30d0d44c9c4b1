// bench_simulator: the simulator window's frame while the patrol example runs, at ×1 and as fast as
// possible: the interpreter's slice, and the slice with the window and the chart repainted (what
// one frame of the GUI thread costs). A frame is 16 ms. Run it under xvfb-run (or with
// QT_QPA_PLATFORM=offscreen); it prints the median, the 95th percentile and the worst frame in milliseconds.

#include <QApplication>
#include <QComboBox>
#include <QElapsedTimer>
#include <QPushButton>
#include <QTest>
#include <algorithm>
#include <cstdio>
#include <vector>

#include "gui/app/main_window.h"
#include "gui/chart/chart_view.h"
#include "gui/common/main_window_names.h"
#include "gui/common/resources_init.h"
#include "gui/simulate/sim_runner.h"
#include "gui/simulate/simulator_window.h"
#include "gui/simulate/simulator_window_names.h"
#include "timings.h"

using namespace varnoki::gui;
using varnoki::bench::Percentile;

namespace {

constexpr int kFrames = 120;

constexpr int kWarmUp = 5;  // the first frames lay out and fill the font caches

void Measure(MainWindow& window, const char* speed) {
    SimulatorWindow& sim = window.Simulate();
    auto* box = sim.findChild<QComboBox*>(QLatin1String(kSpeedBox));
    box->setCurrentIndex(box->findText(QString::fromUtf8(speed)));
    QTest::mouseClick(sim.findChild<QPushButton*>(QLatin1String(kStopButton)), Qt::LeftButton);
    QTest::mouseClick(sim.findChild<QPushButton*>(QLatin1String(kRunButton)), Qt::LeftButton);
    std::vector<double> slices;
    std::vector<double> frames;
    auto* view = window.findChild<ChartView*>(QLatin1String(kChartView));
    QElapsedTimer frame;
    QObject::connect(&sim.Runner(), &SimRunner::changed, &sim, [&] {
        frame.start();
        sim.repaint();
        view->viewport()->repaint();
        slices.push_back(sim.Runner().LastSliceMillis());
        frames.push_back(sim.Runner().LastSliceMillis() + static_cast<double>(frame.nsecsElapsed()) / 1e6);
    });
    while (static_cast<int>(frames.size()) < kFrames + kWarmUp) QTest::qWait(16);
    slices.erase(slices.begin(), slices.begin() + kWarmUp);
    frames.erase(frames.begin(), frames.begin() + kWarmUp);
    QObject::disconnect(&sim.Runner(), &SimRunner::changed, &sim, nullptr);
    QTest::mouseClick(sim.findChild<QPushButton*>(QLatin1String(kPauseButton)), Qt::LeftButton);
    std::printf(
        "%-6s  slice median %6.2f ms  frame median %6.2f ms  95%% %6.2f ms  worst %6.2f ms  (%llu statements)\n", speed,
        Percentile(slices, 0.5), Percentile(frames, 0.5), Percentile(frames, 0.95),
        *std::max_element(frames.begin(), frames.end()), static_cast<unsigned long long>(sim.Runner().Run()->Steps()));
}

}  // namespace

int main(int argc, char* argv[]) {
    QApplication app(argc, argv);
    varnoki::gui::InitResources();
    MainWindow window;
    window.Prompter().SetScripted(true);
    window.show();
    window.OpenChart(QStringLiteral(VARNOKI_EXAMPLES "/patrol_robot.lcs"));
    window.Simulate().show();
    if (!QTest::qWaitForWindowExposed(&window.Simulate())) return 1;
    Measure(window, "×1");
    Measure(window, "最快");
    return 0;
}
