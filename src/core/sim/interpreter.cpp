/*
 * Runs the loaded lines one at a time against a RobotState, charging a fixed simulated cost per
 * statement and letting timed statements park the run in a wait. Wheel motion is not integrated
 * per statement: SyncPose moves the pose lazily from poseMicros_ up to the current time, so it
 * must run before any wheel change for each stretch of time to be driven at the speeds that held
 * during it. RunUntil and Step drive Execute, and a wait ends by jumping time to waitUntil_ and
 * applying its after-action. FOR frames and GOSUB return lines sit on loops_ and calls_, both
 * capped by nestingLimit, and a failure records a Failure and finishes the run.
 */
#include "core/sim/interpreter.h"

#include <algorithm>
#include <limits>

#include "core/sim/tune_playback.h"
#include "core/text/big5.h"

namespace varnoki::sim {
namespace {

// Used by Step as a time limit no program reaches, so only the step count stops it.
constexpr std::int64_t kForever = std::numeric_limits<std::int64_t>::max();

// Times are unsigned on the board: WAIT 40000 waits 40000 units, and -1 reads as 65535.
std::int64_t TimeArgument(std::int16_t value) { return static_cast<std::uint16_t>(value); }

int Clamped(int value, int low, int high) { return std::clamp(value, low, high); }

struct Wheels {
    int left;
    int right;
};

// Left and Right turn on the spot, one wheel forward and the other back; Left gives the right
// wheel the higher speed, which Drive turns into a counter-clockwise turn.
Wheels WheelsFor(Direction direction) {
    switch (direction) {
        case Direction::Forward:
            return {kWheelFull, kWheelFull};
        case Direction::Backward:
            return {-kWheelFull, -kWheelFull};
        case Direction::Left:
            return {-kWheelFull, kWheelFull};
        case Direction::Right:
            return {kWheelFull, -kWheelFull};
    }
    return {0, 0};
}

}  // namespace

// With no line number a fixed wording replaces the number phrase, and an empty statement drops the
// quoted part, so line -1 with an empty statement reads "沒有行號的一行：" followed by the problem.
std::string Failure::Text() const {
    std::string where = lineNumber >= 0 ? "第 " + std::to_string(lineNumber) + " 行" : "沒有行號的一行";
    if (!statement.empty()) where += "「" + statement + "」";
    return where + "：" + problem;
}

// The trail starts with the start position so that the first drawn segment begins there;
// breakpoints_ has one cleared flag per line.
Interpreter::Interpreter(Program program, SimOptions options)
    : program_(std::move(program)), options_(options), breakpoints_(program_.lines.size(), 0) {
    trail_.push_back({state_.pose.x, state_.pose.y});
}

// A unit below 1 becomes 1, so a timed statement's wait can never end before it starts.
void Interpreter::SetUnitMicros(std::int64_t micros) { options_.unitMicros = std::max<std::int64_t>(1, micros); }

// Not const because it first drives the pose up to the current time, which state_ alone would
// lack.
const RobotState& Interpreter::State() {
    SyncPose();
    return state_;
}

const std::vector<TrailPoint>& Interpreter::Trail() {
    SyncPose();
    return trail_;
}

// Every earlier breakpoint is cleared first; indices at or past the line count are ignored.
void Interpreter::SetBreakpoints(const std::vector<std::size_t>& indices) {
    std::fill(breakpoints_.begin(), breakpoints_.end(), 0);
    for (std::size_t index : indices)
        if (index < breakpoints_.size()) breakpoints_[index] = 1;
}

// Drives the pose over the span since poseMicros_ at the wheel speeds now set. When the trail
// passes trailLimit its oldest half is dropped, e.g. 200001 points lose 100000.
void Interpreter::SyncPose() {
    const std::int64_t span = state_.timeMicros - poseMicros_;
    if (span > 0) {
        Drive(state_.pose, state_.wheelLeft, state_.wheelRight, span, options_.drive, &trail_);
        if (trail_.size() > options_.trailLimit)
            trail_.erase(trail_.begin(), trail_.begin() + static_cast<std::ptrdiff_t>(trail_.size() / 2));
    }
    poseMicros_ = state_.timeMicros;
    // During a PLAY's wait the sounding note is found by subtracting each note's length from the
    // time since tuneStart: with notes of 4 and 2 quarters and 5 quarters elapsed, 5 − 4 = 1 is
    // still ≥ 0 so the index is 1, then 1 − 2 < 0 stops. A moment exactly at a note's end already
    // counts as the next note.
    if (waiting_ && afterWait_ == AfterWait::EndTune) {
        std::int64_t elapsed = state_.timeMicros - state_.tuneStart;
        int index = 0;
        for (const Note& note : state_.tune) {
            elapsed -= note.quarters * kQuarterBeatMicros;
            if (elapsed < 0) break;
            ++index;
        }
        // Past the last note the index becomes -1, meaning nothing sounds.
        state_.noteIndex = index < static_cast<int>(state_.tune.size()) ? index : -1;
    }
}

// Unchanged speeds skip the sync; otherwise the time up to now is driven at the old speeds before
// the new ones take effect.
void Interpreter::SetWheels(int left, int right) {
    if (left == state_.wheelLeft && right == state_.wheelRight) return;
    SyncPose();
    state_.wheelLeft = left;
    state_.wheelRight = right;
}

// Each pass finishes a wait that is due, then checks in this order the end of the lines, a
// breakpoint, the step limit and the time limit, and only then starts a statement; maxSteps counts
// statements started in this call only.
StopReason Interpreter::RunUntil(std::int64_t untilMicros, std::uint64_t maxSteps) {
    std::uint64_t started = 0;
    const std::size_t count = program_.lines.size();
    while (!finished_) {
        if (waiting_) {
            // The wait outlasts this slice: time moves to the slice's end, never backwards, and
            // the wait stays pending for the next call.
            if (waitUntil_ > untilMicros) {
                state_.timeMicros = std::max(state_.timeMicros, untilMicros);
                return StopReason::TimeReached;
            }
            state_.timeMicros = waitUntil_;
            FinishWait();
        }
        if (pc_ >= count) {
            End();
            break;
        }
        // The line a run stopped on is remembered so the next call runs it instead of stopping at
        // it again.
        if (breakpoints_[pc_] && pc_ != resumeFrom_) {
            resumeFrom_ = pc_;
            return StopReason::Breakpoint;
        }
        // Checked after a due wait is finished, so with maxSteps 0 a call still completes a wait
        // but starts nothing.
        if (started >= maxSteps) return StopReason::StepLimit;
        // A statement starts only while time is before untilMicros, and may then run past it by
        // its own cost.
        if (state_.timeMicros >= untilMicros) return StopReason::TimeReached;
        ++started;
        // Cleared once a statement starts, so the same breakpoint stops the run again when a loop
        // comes back to it.
        resumeFrom_ = SIZE_MAX;
        Execute(pc_);
    }
    SyncPose();
    return failure_ ? StopReason::Failed : StopReason::Ended;
}

// While waiting, only the rest of the wait runs and the result is StepLimit. Otherwise resumeFrom_
// = pc_ lets a breakpoint on this very line be passed; after the one statement, RunUntil goes
// round once more, finishes any wait it began, since no wait ends beyond kForever, and stops at
// the step limit or at a breakpoint on the following line.
StopReason Interpreter::Step() {
    if (finished_) return failure_ ? StopReason::Failed : StopReason::Ended;
    if (waiting_) {
        state_.timeMicros = waitUntil_;
        FinishWait();
        SyncPose();
        return StopReason::StepLimit;
    }
    resumeFrom_ = pc_;
    const StopReason reason = RunUntil(kForever, 1);
    SyncPose();
    return reason;
}

// Execute has already charged the statement's cost, so with unit 1000, statement cost 100 and time
// 0, WAIT 10 gives time 100 and waitUntil_ 10100. waitingLine_ keeps the line for CurrentIndex
// while pc_ already points past it.
void Interpreter::StartWait(std::size_t index, std::int64_t micros, AfterWait after) {
    waiting_ = true;
    waitingLine_ = index;
    waitUntil_ = state_.timeMicros + micros;
    afterWait_ = after;
}

// The pose is first driven to the wait's end at the speeds that held during it; only then do the
// timed motions stop their wheels or the tune's note index clear.
void Interpreter::FinishWait() {
    SyncPose();
    waiting_ = false;
    if (afterWait_ == AfterWait::StopWheels) SetWheels(0, 0);
    if (afterWait_ == AfterWait::EndTune) state_.noteIndex = -1;
    afterWait_ = AfterWait::Nothing;
}

void Interpreter::End() {
    SyncPose();
    finished_ = true;
    pc_ = program_.lines.size();
}

// index must be a valid line. The statement is converted from Big5 for the message, and pc_ stays
// on the failing line so CurrentIndex points at it.
void Interpreter::Fail(std::size_t index, std::string problem) {
    const ProgramLine& line = program_.lines[index];
    failure_ = Failure{index, line.number, text::Big5ToUnicode(text::Big5View(line.statement)).toStdString(),
                       std::move(problem)};
    SyncPose();
    finished_ = true;
    pc_ = index;
}

// Any result other than Ok is reported as a division by zero and finishes the run.
bool Interpreter::Eval(const Expression& expression, std::int16_t& out, std::size_t index) {
    if (Evaluate(expression, state_, out) == EvalResult::Ok) return true;
    Fail(index, "除以零");
    return false;
}

// The trace sees the time before this statement's cost is added, and the cost is charged even if
// an argument then fails. Up to six arguments are evaluated into v, missing ones staying 0; pc_
// changes only at the end, so early returns leave it where Fail or End put it.
void Interpreter::Execute(std::size_t index) {
    const ProgramLine& line = program_.lines[index];
    const Statement& s = line.parsed;
    if (trace_) trace_(index, state_.timeMicros);
    ++steps_;
    state_.timeMicros += options_.statementMicros;
    std::size_t next = index + 1;
    std::int16_t v[6] = {};
    for (std::size_t i = 0; i < s.arguments.size() && i < 6; ++i)
        if (!Eval(s.arguments[i], v[i], index)) return;

    switch (s.kind) {
        case StatementKind::Nothing:
            break;
        case StatementKind::Drive: {
            const Wheels w = WheelsFor(static_cast<Direction>(s.which));
            SetWheels(w.left, w.right);
            break;
        }
        case StatementKind::DriveFor: {
            const Wheels w = WheelsFor(static_cast<Direction>(s.which));
            SetWheels(w.left, w.right);
            // Duration is the unsigned argument times unitMicros; the wheels stop when the wait
            // ends.
            StartWait(index, TimeArgument(v[0]) * options_.unitMicros, AfterWait::StopWheels);
            break;
        }
        case StatementKind::Motor:
            SetWheels(Clamped(v[0], -kWheelFull, kWheelFull), Clamped(v[1], -kWheelFull, kWheelFull));
            break;
        case StatementKind::Stop:
            SetWheels(0, 0);
            break;
        case StatementKind::Wait:
            StartWait(index, TimeArgument(v[0]) * options_.unitMicros, AfterWait::Nothing);
            break;
        case StatementKind::Key:
            state_.key = Clamped(v[0], 0, 7);
            break;
        case StatementKind::Play: {
            SyncPose();
            // The tune is read with the KEY in force now; an empty tune leaves no note sounding
            // but still starts a wait.
            state_.tune = ReadTune(s.text, state_.key).notes;
            state_.noteIndex = state_.tune.empty() ? -1 : 0;
            state_.tuneStart = state_.timeMicros;
            StartWait(index, TuneMicros(state_.tune), AfterWait::EndTune);
            break;
        }
        case StatementKind::Led:
            // Only the three lamp bits are kept: 13 becomes 5.
            state_.led = v[0] & 7;
            break;
        case StatementKind::Ddr:
            // The value is cut to its low byte: 300 becomes 44.
            state_.ddr[static_cast<std::size_t>(s.which)] = static_cast<std::uint8_t>(v[0]);
            break;
        case StatementKind::PortOut:
            state_.port[static_cast<std::size_t>(s.which)] = static_cast<std::uint8_t>(v[0]);
            break;
        case StatementKind::Servo:
            for (int i = 0; i < kServoCount; ++i)
                state_.servo[static_cast<std::size_t>(i)] = Clamped(v[i], 0, kServoMax);
            state_.servoSpeed = Clamped(v[5], 1, 5);
            break;
        case StatementKind::Voice:
            state_.voice = v[0];
            break;
        case StatementKind::Assign:
            state_.variables[static_cast<std::size_t>(s.which)] = v[0];
            break;
        case StatementKind::For: {
            // Entering a loop again on the same variable starts it afresh, as does every BASIC.
            const auto same =
                std::find_if(loops_.begin(), loops_.end(), [&](const LoopFrame& f) { return f.variable == s.which; });
            // The frame for the same variable and every frame opened after it are dropped before
            // the depth check, so re-entering a loop uses no extra nesting.
            loops_.erase(same, loops_.end());
            if (loops_.size() >= options_.nestingLimit) {
                Fail(index, "循環套得太深（超過 " + std::to_string(options_.nestingLimit) + " 層）");
                return;
            }
            state_.variables[static_cast<std::size_t>(s.which)] = v[0];
            loops_.push_back({s.which, v[1], index + 1});
            break;
        }
        case StatementKind::Next: {
            auto frame = loops_.end();
            // Searched from the innermost loop; a NEXT with a negative which takes the innermost.
            for (auto it = loops_.rbegin(); it != loops_.rend(); ++it) {
                if (s.which < 0 || it->variable == s.which) {
                    frame = std::prev(it.base());
                    break;
                }
            }
            if (frame == loops_.end()) {
                const std::string name = s.which < 0 ? "" : " " + std::string(1, char('A' + s.which));
                Fail(index, "NEXT" + name + " 前面沒有對應的 FOR");
                return;
            }
            // Loops opened inside the matched one close with it, leaving the matched frame last
            // for pop_back.
            loops_.erase(frame + 1, loops_.end());
            std::int16_t& variable = state_.variables[static_cast<std::size_t>(frame->variable)];
            // Counted in 32 bits, so that a loop up to 32767 ends instead of wrapping round for ever.
            const std::int32_t following = std::int32_t{variable} + 1;
            variable = static_cast<std::int16_t>(following);
            if (following > frame->last)
                loops_.pop_back();
            else
                next = frame->body;
            break;
        }
        case StatementKind::Goto:
            // target was resolved at load; the line count means the end of the program.
            next = line.target;
            break;
        case StatementKind::Gosub:
            // The cap counts open calls, so a subroutine that keeps calling itself fails here
            // instead of growing calls_ without bound.
            if (calls_.size() >= options_.nestingLimit) {
                Fail(index,
                     "子程序呼叫超過 " + std::to_string(options_.nestingLimit) + " 層，可能是子程序一直呼叫自己");
                return;
            }
            calls_.push_back(index + 1);
            next = line.target;
            break;
        case StatementKind::If:
            if (v[0] != 0) next = line.target;
            break;
        case StatementKind::Return:
            if (calls_.empty()) {
                Fail(index, "RETURN 前面沒有 GOSUB");
                return;
            }
            next = calls_.back();
            calls_.pop_back();
            break;
        case StatementKind::End:
            End();
            return;
        case StatementKind::Unknown:
            // Carries the message found when the line was parsed.
            Fail(index, s.problem);
            return;
    }
    pc_ = next;
}

}  // namespace varnoki::sim
