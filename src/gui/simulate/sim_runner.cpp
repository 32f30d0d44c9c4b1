/*
 * Runs an Interpreter in slices off a 16 ms timer, so the window keeps working while a program
 * runs. Load builds a new interpreter from a compiled program and keeps its line-to-block table.
 * Breakpoints and the unit time are remembered here and passed on to each interpreter that Load
 * makes. Each slice lets simulated time move on by the real time since the last slice, times the
 * speed, in batches of steps until the time budget is spent. changed asks for a redraw, held tells
 * of a stop on request, and halted tells of a stop at a breakpoint, the end or a failure.
 */
#include "gui/simulate/sim_runner.h"

#include <algorithm>
#include <limits>

namespace varnoki::gui {
namespace {

constexpr int kFrameMillis = 16;
constexpr qint64 kSliceBudgetNanos = 6'000'000;  // of a 16 ms frame; drawing takes about 4 ms, the rest is slack
constexpr std::uint64_t kStepsBetweenClockLooks = 20'000;
constexpr std::int64_t kForever = std::numeric_limits<std::int64_t>::max();

}  // namespace

SimRunner::SimRunner(QObject* parent) : QObject(parent) {
    timer_.setInterval(kFrameMillis);
    connect(&timer_, &QTimer::timeout, this, &SimRunner::Slice);
}

void SimRunner::Load(sim::ChartProgram program, const sim::Sensors& sensors) {
    // A loaded program waits for Start.
    timer_.stop();
    sim::SimOptions options;
    options.unitMicros = unitMicros_;
    blockOfLine_ = std::move(program.blockOfLine);
    run_ = std::make_unique<sim::Interpreter>(std::move(program.program), options);
    run_->Inputs() = sensors;
    // The remembered blocks are mapped onto the new program's lines.
    SetBreakpoints(breakpoints_);
    emit held();
    emit changed();
}

chart::ObjectId SimRunner::BlockOfLine(std::size_t index) const {
    // An index past the table gives kNoObject.
    return index < blockOfLine_.size() ? blockOfLine_[index] : chart::kNoObject;
}

chart::ObjectId SimRunner::RunningBlock() const { return run_ ? BlockOfLine(run_->CurrentIndex()) : chart::kNoObject; }

void SimRunner::SetUnitMicros(std::int64_t micros) {
    unitMicros_ = micros;
    if (run_) run_->SetUnitMicros(micros);
}

void SimRunner::SetBreakpoints(const std::vector<chart::ObjectId>& blocks) {
    breakpoints_ = blocks;
    if (!run_) return;
    std::vector<std::size_t> lines;
    for (std::size_t i = 0; i < blockOfLine_.size(); ++i) {
        // A block of two lines stops before its first.
        if (i > 0 && blockOfLine_[i] == blockOfLine_[i - 1]) continue;
        if (std::find(blocks.begin(), blocks.end(), blockOfLine_[i]) != blocks.end()) lines.push_back(i);
    }
    run_->SetBreakpoints(lines);
}

void SimRunner::SetSensors(const sim::Sensors& sensors) {
    if (run_) run_->Inputs() = sensors;
}

void SimRunner::Start() {
    if (!run_ || run_->Finished()) return;
    // Measures the first slice from Start, not from before a pause.
    sinceSlice_.start();
    timer_.start();
}

void SimRunner::Pause() {
    timer_.stop();
    emit held();
    emit changed();
}

void SimRunner::StepOnce() {
    if (!run_) return;
    timer_.stop();
    emit held();
    const sim::StopReason reason = run_->Step();
    emit changed();
    // A step that lands on a breakpoint is not reported as halted; only Ended and Failed are.
    if (reason == sim::StopReason::Ended || reason == sim::StopReason::Failed) emit halted(reason);
}

void SimRunner::Halt(sim::StopReason reason) {
    timer_.stop();
    emit changed();
    emit halted(reason);
}

void SimRunner::Slice() {
    if (!run_) return;
    QElapsedTimer slice;
    slice.start();
    // Real time since the last slice, used to move simulated time on by the same amount times the
    // speed.
    const qint64 realMicros = sinceSlice_.nsecsElapsed() / 1000;
    sinceSlice_.start();
    const std::int64_t until =
        speed_ == kAsFastAsPossible ? kForever : run_->TimeMicros() + static_cast<std::int64_t>(realMicros * speed_);
    sim::StopReason reason = sim::StopReason::StepLimit;
    // StepLimit means a batch of 20 000 steps ended before `until`, so another batch runs while
    // budget is left. Any other reason ends the loop.
    while (reason == sim::StopReason::StepLimit && slice.nsecsElapsed() < kSliceBudgetNanos)
        reason = run_->RunUntil(until, kStepsBetweenClockLooks);
    lastSliceMillis_ = static_cast<double>(slice.nsecsElapsed()) / 1e6;
    // Any other reason, such as StepLimit with the budget spent, keeps the timer running for the
    // next slice.
    if (reason == sim::StopReason::Breakpoint || reason == sim::StopReason::Ended ||
        reason == sim::StopReason::Failed) {
        Halt(reason);
        return;
    }
    emit changed();
}

}  // namespace varnoki::gui
