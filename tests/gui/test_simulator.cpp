// The simulator window driven as a pupil drives it: F9 opens it, the step button walks the patrol
// example while the chart's highlighted block follows the program, a switch ends the patrol, a click
// left of a block sets a breakpoint, a statement that cannot run is named and its block selected,
// an endless loop run as fast as possible can be paused, the outputs view lights the lamps the
// program lights, and a PLAY is heard at ×1 while the sound switch is on.

#include <QCheckBox>
#include <QComboBox>
#include <QDoubleSpinBox>
#include <QLabel>
#include <QPushButton>

#include "core/chart/record.h"
#include "core/sim/tune_sound.h"
#include "gui/common/settings.h"
#include "gui/simulate/outputs_view.h"
#include "gui/simulate/sim_runner.h"
#include "gui/simulate/sim_sound.h"
#include "gui/simulate/simulator_window.h"
#include "gui/simulate/simulator_window_names.h"
#include "gui/sound/tune_player.h"
#include "main_window_fixture.h"
#include "qt_warnings.h"
#include "watching_sink.h"

using namespace varnoki;
using namespace varnoki::gui;
using namespace varnoki::gui::testing;

class SimulatorTest : public QObject {
    Q_OBJECT

    std::unique_ptr<MainWindow> window_;

    SimulatorWindow& Sim() { return window_->Simulate(); }
    QString Status() { return Find<QLabel>(Sim(), kSimulatorStatus)->text(); }
    void Press(const char* name) { QTest::mouseClick(Find<QPushButton>(Sim(), name), Qt::LeftButton); }
    std::optional<chart::Kind> KindOf(chart::ObjectId block) {
        for (const chart::BlockEntry& entry : window_->Chart().Blocks())
            if (entry.object == block) return entry.Kind();
        return std::nullopt;
    }
    chart::ObjectId BlockOfKind(chart::Kind kind) {
        for (const chart::BlockEntry& entry : window_->Chart().Blocks())
            if (entry.Kind() == kind) return entry.object;
        return chart::kNoObject;
    }
    void OpenPatrol() {
        window_->OpenChart(QStringLiteral(VARNOKI_EXAMPLES "/patrol_robot.lcs"));
        KeyOnChart(*window_, Qt::Key_F9);
        QVERIFY(QTest::qWaitForWindowExposed(&Sim()));
    }
    WatchingSink* ListenToSimulator() {
        auto* sink = new WatchingSink;
        Sim().Sound().Player().SetSink(sink);
        return sink;
    }
    // A chart of melody blocks (range 0), each playing `content`, then A=1.
    void OpenTunes(std::initializer_list<const char*> contents) {
        chart::Chart& chart = window_->Chart();
        for (const char* content : contents)
            chart.SetBlockRecord(
                chart.AppendBlock(chart::Kind::Melody),
                chart::WriteRecord(chart::Kind::Melody, {{"key", "0"}, {"keycmd", "0"}, {"content", content}}));
        chart.SetBlockRecord(chart.AppendBlock(chart::Kind::Expression),
                             chart::WriteRecord(chart::Kind::Expression, {{"command", "A=1"}}));
        chart.LayoutChain();
        KeyOnChart(*window_, Qt::Key_F9);
        QVERIFY(QTest::qWaitForWindowExposed(&Sim()));
    }
    bool InTune() { return Sim().Runner().Run() && Sim().Runner().Run()->State().noteIndex >= 0; }
    void SetSpeed(const QString& caption) {
        auto* speed = Find<QComboBox>(Sim(), kSpeedBox);
        speed->setCurrentIndex(speed->findText(caption));
    }

private slots:
    void init() {
        varnoki::gui::testing::FailOnQtWarnings();
        // Every test starts with the sound switch as a first run of the program has it.
        IsolateSettings();
        ProgramSettings().remove(QStringLiteral("simulator/sound"));
        window_ = ShowMainWindow();
        QVERIFY(window_);
    }
    void cleanup() { window_.reset(); }

    void stepsFollowTheProgramInTheChart() {
        OpenPatrol();
        QCOMPARE(View(*window_).RunningBlock(), chart::kNoObject);
        // Header, FOR, then FD, RT, NEXT four times round.
        const chart::Kind kinds[] = {chart::Kind::LoopHead, chart::Kind::Drive,        chart::Kind::Turn,
                                     chart::Kind::LoopTail, chart::Kind::Drive,        chart::Kind::Turn,
                                     chart::Kind::LoopTail, chart::Kind::Drive,        chart::Kind::Turn,
                                     chart::Kind::LoopTail, chart::Kind::Drive,        chart::Kind::Turn,
                                     chart::Kind::LoopTail, chart::Kind::SwitchSensor, chart::Kind::ConditionalJump,
                                     chart::Kind::LoopHead};
        for (chart::Kind kind : kinds) {
            Press(kStepButton);
            QVERIFY(KindOf(View(*window_).RunningBlock()) == kind);
        }
        QVERIFY(Status().contains(QStringLiteral("暫停在：第 30 行")));
        QVERIFY(Find<QLabel>(Sim(), kVariablesLabel)->text().contains(QStringLiteral("B=0")));
    }

    void theUnitIsShownAndChangesTheWaitsByKeyboard() {
        OpenPatrol();
        auto* unit = Find<QDoubleSpinBox>(Sim(), kTimeUnitBox);
        QCOMPARE(unit->text(), QStringLiteral("1.00 毫秒"));
        unit->setFocus();
        unit->selectAll();
        QTest::keyClicks(unit, QStringLiteral("10"));
        QTest::keyClick(unit, Qt::Key_Tab);
        QCOMPARE(unit->value(), 10.0);
        // Header, FOR, then FD 20: 20 units of 10 ms.
        auto* step = Find<QPushButton>(Sim(), kStepButton);
        step->setFocus();
        for (int i = 0; i < 3; ++i) QTest::keyClick(step, Qt::Key_Space);
        QCOMPARE(Sim().Runner().Run()->TimeMicros(), 200'300);
        QVERIFY(Status().contains(QStringLiteral("時間 0.20 秒")));
    }

    void aSwitchEndsThePatrol() {
        OpenPatrol();
        SetSpeed(QStringLiteral("最快"));
        Find<QCheckBox>(Sim(), kSensorSwitches[0])->setChecked(true);
        Press(kRunButton);
        QTRY_VERIFY(Status().startsWith(QStringLiteral("程序執行完畢")));
        QVERIFY(Find<QLabel>(Sim(), kVariablesLabel)->text().contains(QStringLiteral("A=5")));
        QCOMPARE(View(*window_).RunningBlock(), chart::kNoObject);
    }

    void clickLeftOfABlockSetsABreakpoint() {
        OpenPatrol();
        const chart::ObjectId turn = BlockOfKind(chart::Kind::Turn);
        const QRect r = window_->Chart().Flow().Find(turn)->Rect();
        ClickChartAt(*window_, QPoint(r.left() - 20, r.center().y()));
        SetSpeed(QStringLiteral("最快"));
        Press(kRunButton);
        QTRY_VERIFY(!Sim().Runner().Running());
        QCOMPARE(View(*window_).RunningBlock(), turn);
        QVERIFY(Status().contains(QStringLiteral("暫停在：第 50 行")));
        // Run goes on past it, to the same block on the next side.
        const auto steps = Sim().Runner().Run()->Steps();
        Press(kRunButton);
        QTRY_VERIFY(!Sim().Runner().Running());
        QCOMPARE(Sim().Runner().Run()->Steps(), steps + 3);
        // A second click takes it away.
        ClickChartAt(*window_, QPoint(r.left() - 20, r.center().y()));
        Press(kRunButton);
        QTest::qWait(100);
        QVERIFY(Sim().Runner().Running());
        Press(kPauseButton);
    }

    void aBlockOfTwoLinesStopsOnceAtItsBreakpoint() {
        // The melody block writes KEY and PLAY: Run goes on from its breakpoint past both.
        chart::Chart& chart = window_->Chart();
        const chart::ObjectId melody = chart.AppendBlock(chart::Kind::Melody);
        chart.SetBlockRecord(
            melody, chart::WriteRecord(chart::Kind::Melody, {{"key", "1"}, {"keycmd", "-1"}, {"content", "81"}}));
        chart.SetBlockRecord(chart.AppendBlock(chart::Kind::Expression),
                             chart::WriteRecord(chart::Kind::Expression, {{"command", "A=1"}}));
        chart.LayoutChain();
        KeyOnChart(*window_, Qt::Key_F9);
        QVERIFY(QTest::qWaitForWindowExposed(&Sim()));
        const QRect r = chart.Flow().Find(melody)->Rect();
        ClickChartAt(*window_, QPoint(r.left() - 20, r.center().y()));
        SetSpeed(QStringLiteral("最快"));
        Press(kRunButton);
        QTRY_VERIFY(!Sim().Runner().Running());
        QCOMPARE(View(*window_).RunningBlock(), melody);
        QVERIFY(Status().contains(QStringLiteral("暫停在：第 20 行")));
        Press(kRunButton);
        QTRY_VERIFY(Status().startsWith(QStringLiteral("程序執行完畢")));
    }

    void aStatementThatCannotRunIsNamedAndSelected() {
        chart::Chart& chart = window_->Chart();
        chart.SetBlockRecord(chart.AppendBlock(chart::Kind::Delay),
                             chart::WriteRecord(chart::Kind::Delay, {{"wait", "10"}}));
        const chart::ObjectId bad = chart.AppendBlock(chart::Kind::Expression);
        chart.SetBlockRecord(bad, chart::WriteRecord(chart::Kind::Expression, {{"command", "FOO 3"}}));
        chart.LayoutChain();
        KeyOnChart(*window_, Qt::Key_F9);
        Press(kRunButton);
        QTRY_VERIFY(Status().startsWith(QStringLiteral("停止：第 30 行「FOO 3」：不認識的語句")));
        QCOMPARE(chart.Flow().SelectedObject(), bad);
        QCOMPARE(View(*window_).RunningBlock(), bad);
    }

    void anEndlessLoopAsFastAsPossibleCanBePaused() {
        OpenPatrol();
        SetSpeed(QStringLiteral("最快"));
        Press(kRunButton);
        // How soon it gets there is the benchmark's business: a build with sanitizers is slower.
        QTRY_VERIFY_WITH_TIMEOUT(Sim().Runner().Run()->Steps() > 100'000, 20000);
        QVERIFY(Sim().Runner().Running());
        Press(kPauseButton);
        QVERIFY(!Sim().Runner().Running());
        QVERIFY(!Sim().Runner().Run()->Finished());
        Press(kStopButton);
        QCOMPARE(Sim().Runner().Run()->Steps(), 0u);
    }

    // Eight seconds of one note: heard from where the robot is in it, silenced at once by a pause,
    // heard again from there on when the run goes on, and silenced by Stop.
    void aPlayIsHeardUntilPausedOrStopped() {
        WatchingSink* sink = ListenToSimulator();
        OpenTunes({"8888888888888888"});
        const std::int64_t whole = sim::SampleAt(8'000'000);
        Press(kRunButton);
        QTRY_VERIFY(sink->Playing());
        QVERIFY(sink->SamplesLeft() <= whole);
        QVERIFY(sink->SamplesLeft() > whole - sim::SampleAt(1'000'000));
        Press(kPauseButton);
        QVERIFY(!sink->Playing());
        const std::int64_t paused = Sim().Runner().Run()->TimeMicros();
        Press(kRunButton);
        QTRY_VERIFY(sink->Playing());
        QCOMPARE(sink->starts, 2);
        QVERIFY(sink->SamplesLeft() <= whole - sim::SampleAt(paused - 300));
        Press(kStopButton);
        QVERIFY(!sink->Playing());
        QCOMPARE(sink->starts, 2);
    }

    // The switch is on at first and remembered; off, and at any speed but ×1, nothing is heard, and
    // beside the switch a note says why at the other speeds.
    void theSwitchAndOtherSpeedsKeepItSilent() {
        WatchingSink* sink = ListenToSimulator();
        OpenTunes({"8888888888888888"});
        auto* soundSwitch = Find<QCheckBox>(Sim(), kSoundSwitch);
        auto* note = Find<QLabel>(Sim(), kSoundNote);
        QVERIFY(soundSwitch->isChecked());
        QVERIFY(!note->isVisible());
        QTest::mouseClick(soundSwitch, Qt::LeftButton);
        Press(kRunButton);
        QTRY_VERIFY(InTune());
        QTest::qWait(100);
        QCOMPARE(sink->starts, 0);
        QTest::mouseClick(soundSwitch, Qt::LeftButton);
        QTRY_VERIFY(sink->Playing());

        SetSpeed(QStringLiteral("×2"));
        QTRY_VERIFY(!sink->Playing());
        QVERIFY(note->isVisible());
        QVERIFY(note->text().contains(QStringLiteral("×1")));
        SetSpeed(QStringLiteral("×1"));
        QTRY_VERIFY(sink->Playing());
        QVERIFY(!note->isVisible());

        QTest::mouseClick(soundSwitch, Qt::LeftButton);
        QVERIFY(!sink->Playing());
        Press(kStopButton);
        window_ = ShowMainWindow();
        QVERIFY(!Find<QCheckBox>(Sim(), kSoundSwitch)->isChecked());
    }

    // Two PLAYs on a machine without a sound device: both go on in silence, the status line says why
    // once.
    void withoutASoundDeviceTheStatusLineSaysSoOnce() {
        WatchingSink* sink = ListenToSimulator();
        sink->noDevice = true;
        OpenTunes({"82", "82"});
        Press(kRunButton);
        QTRY_VERIFY(Status().startsWith(QStringLiteral("程序執行完畢")));
        QCOMPARE(sink->starts, 2);
        QCOMPARE(Status().count(QStringLiteral("沒有找到音頻設備，聽不到音樂。")), 1);
    }

    // A cleared LED bit lights its lamp (the board's lamps are wired active low): a lit lamp must be
    // drawn brighter than a dark one beside it, whichever of them the program lit.
    void theOutputsViewLightsTheLampsOfClearedBits() {
        struct Case {
            int led;
            int lit;   // the lamp whose bit is clear
            int dark;  // one whose bit is set
        };
        const Case cases[] = {{0b110, 0, 1}, {0b011, 2, 0}, {0b101, 1, 2}};
        for (const Case& c : cases) {
            OutputsView view;
            sim::RobotState state;
            state.led = c.led;
            view.Show(state);
            const QImage image = view.grab().toImage();
            // The lamps are 17 px circles, 56 px apart from x = 60, on the top row.
            const auto lamp = [&](int bit) { return QColor(image.pixel(60 + bit * 56 + 8, 6 + 8)).lightness(); };
            QVERIFY2(lamp(c.lit) > lamp(c.dark) + 40,
                     qPrintable(QStringLiteral("LED %1").arg(c.led, 3, 2, QChar('0'))));
        }
    }
};

VARNOKI_GUI_TEST_MAIN(SimulatorTest)
#include "test_simulator.moc"
