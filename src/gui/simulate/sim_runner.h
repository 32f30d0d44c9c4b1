#pragma once

// Runs the interpreter on the GUI thread in slices between frames: in step with the clock (times a
// speed), or as fast as it goes. No slice takes more than a few milliseconds, so the window answers
// and an endless loop can be stopped at any moment.

#include <QElapsedTimer>
#include <QObject>
#include <QTimer>
#include <memory>
#include <vector>

#include "core/sim/chart_run.h"
#include "core/sim/interpreter.h"

namespace varnoki::gui {

class SimRunner : public QObject {
    Q_OBJECT
public:
    static constexpr double kAsFastAsPossible = 0;

    explicit SimRunner(QObject* parent = nullptr);

    // A fresh run of `program`, not started; the sensors are taken over.
    void Load(sim::ChartProgram program, const sim::Sensors& sensors);
    sim::Interpreter* Run() { return run_.get(); }
    bool Running() const { return timer_.isActive(); }
    chart::ObjectId RunningBlock() const;
    chart::ObjectId BlockOfLine(std::size_t index) const;

    void Start();
    void Pause();
    void StepOnce();
    void SetSpeed(double factor) { speed_ = factor; }
    double Speed() const { return speed_; }
    void SetUnitMicros(std::int64_t micros);
    void SetBreakpoints(const std::vector<chart::ObjectId>& blocks);
    void SetSensors(const sim::Sensors& sensors);

    // How long the last slice took, in milliseconds.
    double LastSliceMillis() const { return lastSliceMillis_; }

signals:
    void changed();
    // The person took the run off the clock: paused it, stepped it or loaded it afresh.
    void held();
    // The run paused by itself: a breakpoint, the end, or a statement that could not run.
    void halted(sim::StopReason reason);

private:
    void Slice();
    void Halt(sim::StopReason reason);

    std::unique_ptr<sim::Interpreter> run_;
    std::vector<chart::ObjectId> blockOfLine_;
    std::vector<chart::ObjectId> breakpoints_;
    std::int64_t unitMicros_ = 1000;
    QTimer timer_;
    QElapsedTimer sinceSlice_;
    double speed_ = 1;
    double lastSliceMillis_ = 0;
};

}  // namespace varnoki::gui
