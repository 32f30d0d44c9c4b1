// Not a test: draws the main window with the patrol example beside the simulator window part-way
// through a run into one PNG (run under xvfb-run to see the real fonts).
// Usage: take_simulator_screenshot OUT.png

#include <QApplication>
#include <QCheckBox>
#include <QDoubleSpinBox>
#include <QPainter>
#include <QPushButton>
#include <QSlider>
#include <QTest>

#include "gui/app/main_window.h"
#include "gui/common/resources_init.h"
#include "gui/simulate/sim_runner.h"
#include "gui/simulate/simulator_window.h"
#include "gui/simulate/simulator_window_names.h"

int main(int argc, char** argv) {
    QApplication app(argc, argv);
    if (argc != 2) return 2;
    varnoki::gui::InitResources();
    varnoki::gui::MainWindow window;
    window.Prompter().SetScripted(true);
    window.show();
    window.OpenChart(QStringLiteral(VARNOKI_EXAMPLES "/patrol_robot.lcs"));
    auto& sim = window.Simulate();
    sim.show();
    if (!QTest::qWaitForWindowExposed(&sim)) return 1;
    // A unit of 10 ms makes the example's FD 20 and RT 10 visible; a second side, mid-turn.
    sim.findChild<QDoubleSpinBox*>(QLatin1String(varnoki::gui::kTimeUnitBox))->setValue(10);
    sim.findChild<QSlider*>(QLatin1String(varnoki::gui::kAnalogSensorSliders[3]))->setValue(512);
    for (int i = 0; i < 7; ++i)
        QTest::mouseClick(sim.findChild<QPushButton*>(QLatin1String(varnoki::gui::kStepButton)), Qt::LeftButton);
    sim.Runner().Run()->RunUntil(sim.Runner().Run()->TimeMicros() + 40'000, 1000);
    sim.Runner().changed();
    QTest::qWait(200);
    const QPixmap left = window.grab();
    const QPixmap right = sim.grab();
    QPixmap both(left.width() + right.width() + 8, std::max(left.height(), right.height()));
    both.fill(Qt::white);
    QPainter painter(&both);
    painter.drawPixmap(0, 0, left);
    painter.drawPixmap(left.width() + 8, 0, right);
    painter.end();
    return both.save(QString::fromLocal8Bit(argv[1])) ? 0 : 1;
}
