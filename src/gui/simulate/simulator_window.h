#pragma once

// 模擬運行: runs the chart's program on a robot drawn on the screen, with the sensors as controls and
// the variables as they change, and its tunes heard; the main window's chart shows the running block.

#include <QWidget>

#include "core/chart/chart.h"
#include "core/sim/robot_state.h"

class QCheckBox;
class QComboBox;
class QDoubleSpinBox;
class QLabel;
class QPushButton;
class QSlider;

namespace varnoki::gui {

class ChartView;
class FloorView;
class OutputsView;
class SimRunner;
class SimSound;

class SimulatorWindow : public QWidget {
    Q_OBJECT
public:
    SimulatorWindow(chart::Chart& chart, ChartView& view, QWidget* parent = nullptr);
    ~SimulatorWindow() override;

    SimRunner& Runner() { return *runner_; }
    SimSound& Sound() { return *sound_; }
    // A breakpoint on the block, or none any more.
    void ToggleBreakpoint(chart::ObjectId block);

protected:
    void hideEvent(QHideEvent* event) override;

private:
    QWidget* BuildControls();
    QWidget* BuildSensors();
    QWidget* BuildSoundSwitch();
    void ShowSoundNote();
    bool LoadChart();
    void RunClicked();
    void StopClicked();
    void Refresh();
    void Halted();
    void SensorsChanged();

    chart::Chart& chart_;
    ChartView& view_;
    SimRunner* runner_;
    SimSound* sound_;
    sim::Sensors sensors_;
    std::vector<chart::ObjectId> breakpoints_;
    chart::ObjectId shownRunning_ = chart::kNoObject;
    FloorView* floor_;
    OutputsView* outputs_;
    QLabel* status_;
    QLabel* variables_;
    QComboBox* speed_;
    QDoubleSpinBox* unit_;
    QCheckBox* soundSwitch_;
    QLabel* soundNote_;
    QString soundTrouble_;  // said on the status line once sound could not be heard
    std::vector<QCheckBox*> switches_;
    std::vector<QSlider*> analog_;
};

}  // namespace varnoki::gui
