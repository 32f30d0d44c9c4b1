/*
 * Builds the simulator window around one SimRunner and its SimSound, and keeps the screen in step
 * with the run. The buttons, speed box and time unit call into the runner. The sensor widgets are
 * gathered into `sensors_`, which is passed to each new run and to the current one. The runner's
 * `changed` and `halted` signals lead to Refresh, which redraws the floor, outputs, variables and
 * status line and marks the running block and breakpoints in the main window's chart. A run is
 * loaded from the chart when Run or Step finds none or a finished one, and loaded afresh by Stop.
 */
#include "gui/simulate/simulator_window.h"

#include <QCheckBox>
#include <QComboBox>
#include <QDoubleSpinBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QSlider>
#include <QVBoxLayout>
#include <iterator>

#include "core/error.h"
#include "core/sim/chart_run.h"
#include "draw/fonts.h"
#include "gui/chart/chart_view.h"
#include "gui/common/settings.h"
#include "gui/simulate/floor_view.h"
#include "gui/simulate/outputs_view.h"
#include "gui/simulate/sim_runner.h"
#include "gui/simulate/sim_sound.h"
#include "gui/simulate/simulator_window_names.h"
#include "gui/sound/tune_player.h"

namespace varnoki::gui {
namespace {

// One entry of the speed box: the caption shown, and the factor stored as the item's data, which
// is what the runner receives as its speed.
struct Speed {
    const char* caption;
    double factor;
};
constexpr Speed kSpeeds[] = {
    {"×0.25", 0.25}, {"×0.5", 0.5}, {"×1", 1}, {"×2", 2}, {"×4", 4}, {"×8", 8}, {"最快", SimRunner::kAsFastAsPossible}};
// Index into kSpeeds of the ×1 entry; it must move with any reordering of kSpeeds.
constexpr int kNormalSpeed = 2;
// One caption per sensor switch, in the order of kSensorSwitches; the static_asserts hold the
// switch and slider arrays to the sizes the simulator expects.
const char* const kSwitchCaptions[] = {"PC0", "PC1", "PC2", "PC3", "PC4", "MIC", "PCX"};
static_assert(std::size(kSwitchCaptions) == std::size(kSensorSwitches));
static_assert(std::size(kAnalogSensorSliders) == sim::kAnalogCount);
// Settings key under which the sound switch is remembered; a missing value reads as on.
const QString kSoundKey = QStringLiteral("simulator/sound");

// Gives the button the object name that tests look it up by.
QPushButton* Button(const char* name, const char* caption, QWidget* parent) {
    auto* button = new QPushButton(QString::fromUtf8(caption), parent);
    button->setObjectName(QLatin1String(name));
    return button;
}

}  // namespace

// runner_ is declared before sound_, so it exists when SimSound takes a reference to it; both are
// Qt children of this window.
SimulatorWindow::SimulatorWindow(chart::Chart& chart, ChartView& view, QWidget* parent)
    : QWidget(parent, Qt::Window),
      chart_(chart),
      view_(view),
      runner_(new SimRunner(this)),
      sound_(new SimSound(*runner_, this)) {
    setObjectName(QLatin1String(kSimulatorWindow));
    setWindowTitle(QStringLiteral("模擬運行"));
    setFont(draw::MingFont(12));

    floor_ = new FloorView(this);
    outputs_ = new OutputsView(this);
    status_ = new QLabel(this);
    status_->setObjectName(QLatin1String(kSimulatorStatus));
    status_->setWordWrap(true);
    variables_ = new QLabel(this);
    variables_->setObjectName(QLatin1String(kVariablesLabel));
    variables_->setFont(QFont(QStringLiteral("monospace"), 9));
    variables_->setAlignment(Qt::AlignTop | Qt::AlignLeft);

    auto* side = new QVBoxLayout;
    side->addWidget(outputs_);
    side->addWidget(BuildSoundSwitch());
    side->addWidget(BuildSensors());
    auto* varBox = new QGroupBox(QStringLiteral("變量"), this);
    (new QVBoxLayout(varBox))->addWidget(variables_);
    side->addWidget(varBox, 1);

    auto* body = new QHBoxLayout;
    body->addWidget(floor_, 1);
    body->addLayout(side);
    auto* column = new QVBoxLayout(this);
    column->addWidget(BuildControls());
    column->addLayout(body, 1);
    column->addWidget(status_);

    connect(runner_, &SimRunner::changed, this, &SimulatorWindow::Refresh);
    connect(runner_, &SimRunner::halted, this, &SimulatorWindow::Halted);
    // Clicking an input pin flips one bit of that port's byte, e.g. port 1, bit 3 XORs 0x08 into
    // pinInputs[1]; SensorsChanged then passes all sensors on.
    connect(outputs_, &OutputsView::inputPinClicked, this, [this](int port, int bit) {
        sensors_.pinInputs[static_cast<std::size_t>(port)] ^= static_cast<std::uint8_t>(1u << bit);
        SensorsChanged();
    });
    // The player reports trouble at most once; the note is kept and added to every later status
    // line.
    connect(&sound_->Player(), &TunePlayer::unavailable, this, [this](const QString& note) {
        soundTrouble_ = note;
        Refresh();
    });
    // Margin clicks toggle breakpoints here only while this window is shown.
    connect(&view_, &ChartView::marginClicked, this, [this](chart::ObjectId block) {
        if (isVisible()) ToggleBreakpoint(block);
    });
    resize(760, 560);
    // Run only once both the sound switch and the speed box exist, since it reads both.
    ShowSoundNote();
    Refresh();
}

SimulatorWindow::~SimulatorWindow() = default;

QWidget* SimulatorWindow::BuildControls() {
    auto* bar = new QWidget(this);
    auto* row = new QHBoxLayout(bar);
    row->setContentsMargins(0, 0, 0, 0);
    QPushButton* run = Button(kRunButton, "運行", bar);
    QPushButton* pause = Button(kPauseButton, "暫停", bar);
    QPushButton* step = Button(kStepButton, "單步", bar);
    QPushButton* stop = Button(kStopButton, "停止", bar);
    QPushButton* breakpoint = Button(kBreakpointButton, "斷點", bar);
    breakpoint->setToolTip(QStringLiteral("在流程圖中選中的模塊設置或取消斷點（也可以點模塊左邊的空白處）"));
    connect(run, &QPushButton::clicked, this, &SimulatorWindow::RunClicked);
    connect(pause, &QPushButton::clicked, runner_, &SimRunner::Pause);
    // Like Run, Step loads the chart first when there is no run or the last one finished; if the
    // chart cannot be turned into a program, the error stays on the status line and nothing steps.
    connect(step, &QPushButton::clicked, this, [this] {
        if (!runner_->Run() || runner_->Run()->Finished()) {
            if (!LoadChart()) return;
        }
        runner_->StepOnce();
    });
    connect(stop, &QPushButton::clicked, this, &SimulatorWindow::StopClicked);
    connect(breakpoint, &QPushButton::clicked, this, [this] { ToggleBreakpoint(chart_.Flow().SelectedObject()); });
    for (QPushButton* b : {run, pause, step, stop, breakpoint}) row->addWidget(b);

    row->addSpacing(12);
    row->addWidget(new QLabel(QStringLiteral("速度:"), bar));
    speed_ = new QComboBox(bar);
    speed_->setObjectName(QLatin1String(kSpeedBox));
    for (const Speed& s : kSpeeds) speed_->addItem(QString::fromUtf8(s.caption), s.factor);
    // Set before the connection below, so no speed is sent; the runner's own starting speed of 1
    // matches ×1.
    speed_->setCurrentIndex(kNormalSpeed);
    connect(speed_, &QComboBox::currentIndexChanged, this, [this] {
        runner_->SetSpeed(speed_->currentData().toDouble());
        ShowSoundNote();
    });
    row->addWidget(speed_);
    row->addSpacing(12);
    row->addWidget(new QLabel(QStringLiteral("時間單位:"), bar));
    unit_ = new QDoubleSpinBox(bar);
    unit_->setObjectName(QLatin1String(kTimeUnitBox));
    unit_->setRange(0.01, 1000);
    unit_->setDecimals(2);
    // Also set before its connection; the runner's default of 1000 microseconds matches this 1 ms.
    unit_->setValue(1);
    unit_->setSuffix(QStringLiteral(" 毫秒"));
    unit_->setToolTip(QStringLiteral("WAIT 和 FD、BK、LT、RT 的數值 1 代表的時間"));
    connect(unit_, &QDoubleSpinBox::valueChanged, this, [this](double ms) {
        // Adding 0.5 before truncating rounds to the nearest microsecond, so a product landing
        // just below a whole number still reaches it; 1.25 ms gives 1250.
        runner_->SetUnitMicros(std::max<std::int64_t>(1, static_cast<std::int64_t>(ms * 1000 + 0.5)));
    });
    row->addWidget(unit_);
    row->addStretch(1);
    return bar;
}

// Beside the tune the outputs show, so that the note on speeds has room without widening the window.
QWidget* SimulatorWindow::BuildSoundSwitch() {
    auto* box = new QWidget(this);
    soundSwitch_ = new QCheckBox(QStringLiteral("聲音"), box);
    soundSwitch_->setObjectName(QLatin1String(kSoundSwitch));
    soundSwitch_->setToolTip(QStringLiteral("模擬運行時播放 PLAY 語句的音樂"));
    // The stored choice reaches sound_ before the toggled connection exists, so loading it does
    // not write it back.
    soundSwitch_->setChecked(ProgramSettings().value(kSoundKey, true).toBool());
    sound_->SetEnabled(soundSwitch_->isChecked());
    connect(soundSwitch_, &QCheckBox::toggled, this, [this](bool on) {
        sound_->SetEnabled(on);
        ProgramSettings().setValue(kSoundKey, on);
        ShowSoundNote();
    });
    soundNote_ = new QLabel(QStringLiteral("（只在 ×1 速度下播放）"), box);
    soundNote_->setObjectName(QLatin1String(kSoundNote));
    auto* row = new QHBoxLayout(box);
    row->setContentsMargins(0, 0, 0, 0);
    row->addWidget(soundSwitch_);
    row->addWidget(soundNote_);
    row->addStretch(1);
    return box;
}

void SimulatorWindow::ShowSoundNote() {
    // The note shows when sound is on at any speed but ×1, which is when SimSound keeps silent; 最快
    // stores 0 and so shows it too.
    soundNote_->setVisible(soundSwitch_->isChecked() && speed_->currentData().toDouble() != 1);
}

QWidget* SimulatorWindow::BuildSensors() {
    auto* box = new QGroupBox(QStringLiteral("傳感器"), this);
    auto* grid = new QGridLayout(box);
    grid->setContentsMargins(4, 4, 4, 4);
    grid->setVerticalSpacing(0);
    for (std::size_t i = 0; i < std::size(kSensorSwitches); ++i) {
        auto* check = new QCheckBox(QString::fromLatin1(kSwitchCaptions[i]), box);
        check->setObjectName(QLatin1String(kSensorSwitches[i]));
        connect(check, &QCheckBox::toggled, this, &SimulatorWindow::SensorsChanged);
        // Switches fill rows 0 and 1, four to a row: index 5 (MIC) lands at row 1, column 1.
        grid->addWidget(check, static_cast<int>(i / 4), static_cast<int>(i % 4));
        switches_.push_back(check);
    }
    for (int i = 0; i < sim::kAnalogCount; ++i) {
        auto* label = new QLabel(QStringLiteral("ADC%1 0").arg(i), box);
        auto* slider = new QSlider(Qt::Horizontal, box);
        slider->setObjectName(QLatin1String(kAnalogSensorSliders[i]));
        slider->setRange(0, sim::kAnalogMax);
        connect(slider, &QSlider::valueChanged, this, [this, label, i](int value) {
            label->setText(QStringLiteral("ADC%1 %2").arg(i).arg(value));
            SensorsChanged();
        });
        // Sliders go two to a row from row 2, each label in column 0 or 2 with its slider beside
        // it: ADC5 sits at row 4, columns 2 and 3.
        grid->addWidget(label, 2 + i / 2, (i % 2) * 2);
        grid->addWidget(slider, 2 + i / 2, (i % 2) * 2 + 1);
        analog_.push_back(slider);
    }
    return box;
}

// Rebuilds sensors_ from the widgets, all but pinInputs, which only pin clicks change; switches_ 5
// and 6 are MIC and PCX, following kSensorSwitches.
void SimulatorWindow::SensorsChanged() {
    for (int i = 0; i < sim::kSwitchCount; ++i)
        sensors_.switches[static_cast<std::size_t>(i)] = switches_[static_cast<std::size_t>(i)]->isChecked();
    sensors_.mic = switches_[5]->isChecked();
    sensors_.pcx = switches_[6]->isChecked();
    for (std::size_t i = 0; i < analog_.size(); ++i) sensors_.analog[i] = analog_[i]->value();
    // The current run gets the new values at once; a run loaded later takes them from sensors_ in
    // LoadChart.
    runner_->SetSensors(sensors_);
    Refresh();
}

bool SimulatorWindow::LoadChart() {
    try {
        // The program is built from the chart as it is now, so edits since the last run take
        // effect. ProgramOfChart is evaluated before Load is called, so when it throws, the
        // previous run stays loaded and only the status line changes.
        runner_->Load(sim::ProgramOfChart(chart_), sensors_);
        return true;
    } catch (const Error& error) {
        status_->setText(QString::fromUtf8(error.what()));
        return false;
    }
}

void SimulatorWindow::RunClicked() {
    // A paused run resumes where it stopped; only a missing or finished run is reloaded from the
    // chart.
    if (!runner_->Run() || runner_->Run()->Finished()) {
        if (!LoadChart()) return;
    }
    runner_->Start();
    Refresh();
}

void SimulatorWindow::StopClicked() {
    // Stopping reloads rather than clearing the run, so the floor shows the start and the next Run
    // begins anew; the runner's held signal on loading silences the tune.
    LoadChart();
    Refresh();
}

void SimulatorWindow::ToggleBreakpoint(chart::ObjectId block) {
    // Anything chart_ does not count as a block is ignored. Otherwise the id is added if absent
    // and removed if present, so breakpoints_ never holds an id twice, and the whole list goes to
    // the runner.
    if (!chart_.IsBlock(block)) return;
    const auto found = std::find(breakpoints_.begin(), breakpoints_.end(), block);
    if (found == breakpoints_.end())
        breakpoints_.push_back(block);
    else
        breakpoints_.erase(found);
    runner_->SetBreakpoints(breakpoints_);
    Refresh();
}

void SimulatorWindow::Halted() {
    sim::Interpreter* run = runner_->Run();
    // Every halt refreshes; only a halt on a statement that could not run also moves the chart's
    // selection.
    if (run && run->LastFailure()) {
        // The block whose statement could not run is selected, so a double click opens it.
        const chart::ObjectId block = runner_->BlockOfLine(run->LastFailure()->index);
        if (block != chart::kNoObject) chart_.Flow().Select(chart::SelectableItem{block});
    }
    Refresh();
}

void SimulatorWindow::Refresh() {
    sim::Interpreter* run = runner_->Run();
    const chart::ObjectId running =
        isVisible() && run && !(run->Finished() && !run->LastFailure()) ? runner_->RunningBlock() : chart::kNoObject;
    view_.SetRunMarks(running, isVisible() ? breakpoints_ : std::vector<chart::ObjectId>{});
    // Scrolled to once per block, so that the person can still scroll the chart during a long wait.
    if (running != shownRunning_ && running != chart::kNoObject) chart_.Flow().MakeVisible(running);
    shownRunning_ = running;
    // Before the first load only the prompt is shown; floor, outputs and variables keep their
    // contents.
    if (!run) {
        status_->setText(QStringLiteral("按「運行」或「單步」開始。"));
        return;
    }
    const sim::RobotState& state = run->State();
    floor_->Show(state, run->Trail());
    outputs_->Show(state);
    QString vars;
    for (int v = 0; v < sim::kVariableCount; ++v) {
        // Variables are named A, B, C… by index and set three to a line, each value left-aligned
        // in seven characters, so a newline follows v = 2, 5, 8…; trimmed drops the last separator
        // and padding.
        vars += QStringLiteral("%1=%2").arg(QChar('A' + v)).arg(state.variables[static_cast<std::size_t>(v)], -7);
        vars += v % 3 == 2 ? QChar('\n') : QChar(' ');
    }
    variables_->setText(vars.trimmed());

    QString where;
    // A failure is checked before Finished, so its text wins when both hold.
    if (run->LastFailure()) {
        where = QStringLiteral("停止：") + QString::fromStdString(run->LastFailure()->Text());
    } else if (run->Finished()) {
        where = QStringLiteral("程序執行完畢。");
    } else {
        // The status gives the chart line number of the statement about to run, not its index in
        // the program.
        const sim::ProgramLine& line = run->Code().lines[run->CurrentIndex()];
        where = QStringLiteral("%1第 %2 行")
                    .arg(runner_->Running() ? QStringLiteral("執行中：") : QStringLiteral("暫停在："))
                    .arg(line.number);
    }
    // Time is shown in seconds to two places (1 234 567 µs reads 1.23), position and heading to
    // whole numbers.
    QString line = QStringLiteral("%1    時間 %2 秒    %3 個語句    位置 (%4, %5) 毫米  方向 %6°")
                       .arg(where)
                       .arg(static_cast<double>(state.timeMicros) / 1e6, 0, 'f', 2)
                       .arg(run->Steps())
                       .arg(state.pose.x, 0, 'f', 0)
                       .arg(state.pose.y, 0, 'f', 0)
                       .arg(state.pose.heading, 0, 'f', 0);
    if (!soundTrouble_.isEmpty()) line += QStringLiteral("    ") + soundTrouble_;
    status_->setText(line);
}

void SimulatorWindow::hideEvent(QHideEvent* event) {
    // Hiding pauses the run and clears the chart's marks; Refresh also keeps them off while
    // hidden, so a hidden window leaves no run marks on the chart.
    runner_->Pause();
    view_.SetRunMarks(chart::kNoObject, {});
    QWidget::hideEvent(event);
}

}  // namespace varnoki::gui
