// bench_dialogs: a double click on a block of a 1,000-block chart until its parameter dialog has been
// shown and painted once, for each kind of dialog. Run it under xvfb-run (or with
// QT_QPA_PLATFORM=offscreen); it prints medians and worst cases in milliseconds.

#include <QApplication>
#include <QPaintEvent>
#include <QTest>
#include <algorithm>
#include <chrono>
#include <cstdio>
#include <vector>

#include "gui/app/main_window.h"
#include "gui/chart/chart_view.h"
#include "gui/common/application_look.h"
#include "gui/common/main_window_names.h"
#include "gui/dialogs/dialog_set.h"
#include "gui/dialogs/dispatch_table.h"
#include "gui/dialogs/parameter_dialog.h"
#include "timings.h"

using namespace varnoki;
using varnoki::bench::Median;

namespace {

using Clock = std::chrono::steady_clock;

// Notes the end of the dialog's first paint and closes it with Cancel right away.
class FirstPaint : public QObject {
public:
    Clock::time_point painted;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override {
        if (event->type() == QEvent::Paint && !done_) {
            done_ = true;
            auto* dialog = static_cast<gui::ParameterDialog*>(watched);
            QMetaObject::invokeMethod(
                dialog,
                [this, dialog] {
                    painted = Clock::now();
                    dialog->done(gui::ParameterDialog::kCancel);
                },
                Qt::QueuedConnection);
        }
        return false;
    }

public:
    void Reset() { done_ = false; }

private:
    bool done_ = false;
};

double DoubleClickUntilPainted(gui::MainWindow& window, chart::ObjectId block, gui::ParameterDialog& dialog) {
    auto* view = window.findChild<gui::ChartView*>(QLatin1String(gui::kChartView));
    window.Chart().Flow().MakeVisible(block);
    QApplication::processEvents();
    const QPoint at = view->ToViewport(window.Chart().Flow().Find(block)->Rect().center());
    FirstPaint watch;
    dialog.installEventFilter(&watch);
    const Clock::time_point begin = Clock::now();
    QTest::mouseClick(view->viewport(), Qt::LeftButton, Qt::NoModifier, at);
    QTest::mouseDClick(view->viewport(), Qt::LeftButton, Qt::NoModifier, at);
    dialog.removeEventFilter(&watch);
    return std::chrono::duration<double, std::milli>(watch.painted - begin).count();
}

}  // namespace

int main(int argc, char* argv[]) {
    QApplication application(argc, argv);
    gui::PrepareApplicationLook();
    gui::MainWindow window;
    window.show();
    if (!QTest::qWaitForWindowExposed(&window)) return 1;

    // 1,000 blocks of every kind that has a dialog, in turn.
    std::vector<const gui::DispatchRow*> rows;
    for (const gui::DispatchRow& row : gui::DispatchRows()) rows.push_back(&row);
    for (int block = 0; block < 1000; ++block) window.Chart().AppendBlock(rows[block % rows.size()]->kind);
    window.Chart().LayoutChain();
    QApplication::processEvents();
    const std::vector<chart::BlockEntry> blocks = window.Chart().Blocks();

    std::vector<double> all;
    for (std::size_t r = 0; r < rows.size(); ++r) {
        gui::ParameterDialog* dialog = window.Dialogs().Find(rows[r]->kind);
        // A block near the middle of the chart.
        const chart::ObjectId block = blocks[500 - 500 % rows.size() + r].object;
        std::vector<double> times;
        for (int run = 0; run < 15; ++run) times.push_back(DoubleClickUntilPainted(window, block, *dialog));
        all.insert(all.end(), times.begin(), times.end());
        std::printf("%-16s median %6.2f ms, worst %6.2f ms\n", qPrintable(dialog->objectName()), Median(times),
                    *std::max_element(times.begin(), times.end()));
    }
    std::printf("all dialogs: median %.2f ms, worst %.2f ms (%zu double clicks on a 1,000-block chart)\n", Median(all),
                *std::max_element(all.begin(), all.end()), all.size());
    return 0;
}
