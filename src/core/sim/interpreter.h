#pragma once

// Runs a VARNOKI program statement by statement on the robot model, in simulated time. The caller
// decides how far to go at a time (up to a moment of simulated time, a number of statements, or one
// statement), so an endless loop never holds it: a window runs the program in slices between its
// frames, the command-line tool up to its limits.

#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "core/sim/motion.h"
#include "core/sim/program.h"
#include "core/sim/robot_state.h"

namespace varnoki::sim {

struct SimOptions {
    std::int64_t unitMicros = 1000;      // one unit of WAIT and of the timed motions
    std::int64_t statementMicros = 100;  // what one statement takes on the board
    DriveModel drive;
    std::size_t nestingLimit = 64;    // of open subroutine calls, and of open counted loops
    std::size_t trailLimit = 200000;  // points kept; the oldest half goes when it is reached
};

struct Failure {
    std::size_t index;        // of the line in the program
    std::int32_t lineNumber;  // -1 when the line had none
    std::string statement;    // UTF-8
    std::string problem;      // UTF-8
    // "第 40 行「FOO」：不認識的語句"
    std::string Text() const;
};

enum class StopReason {
    TimeReached,  // simulated time got to where it was asked to
    StepLimit,    // the number of statements asked for have run
    Breakpoint,   // the next line to run has a breakpoint
    Ended,        // END, or the last line done
    Failed,       // a statement that cannot run; see LastFailure()
};

class Interpreter {
public:
    explicit Interpreter(Program program, SimOptions options = {});

    const Program& Code() const { return program_; }
    const SimOptions& Options() const { return options_; }
    // A new unit counts from the next statement that waits.
    void SetUnitMicros(std::int64_t micros);

    // The whole state with the robot moved up to the current time.
    const RobotState& State();
    // Where the sensors are set while the program runs.
    Sensors& Inputs() { return state_.sensors; }
    // The path driven so far, from the start position.
    const std::vector<TrailPoint>& Trail();

    bool Finished() const { return finished_; }
    const std::optional<Failure>& LastFailure() const { return failure_; }
    // The line whose statement is running (waiting) or runs next; the number of lines once ended.
    std::size_t CurrentIndex() const { return waiting_ ? waitingLine_ : pc_; }
    bool Waiting() const { return waiting_; }
    std::uint64_t Steps() const { return steps_; }
    std::int64_t TimeMicros() const { return state_.timeMicros; }

    // Breakpoints by line index; a run stops before such a line, except the line it resumes from.
    void SetBreakpoints(const std::vector<std::size_t>& indices);

    // Runs until simulated time reaches `untilMicros`, `maxSteps` statements have started, a
    // breakpoint, the end or a failure.
    StopReason RunUntil(std::int64_t untilMicros, std::uint64_t maxSteps);
    // One statement with its wait; or, while a statement waits, the rest of that wait.
    StopReason Step();

    // Told of every statement as it starts: the line index and the simulated time.
    void SetTrace(std::function<void(std::size_t index, std::int64_t micros)> trace) { trace_ = std::move(trace); }

private:
    enum class AfterWait : std::uint8_t { Nothing, StopWheels, EndTune };
    struct LoopFrame {
        int variable;
        std::int16_t last;
        std::size_t body;
    };

    void Execute(std::size_t index);
    bool Eval(const Expression& expression, std::int16_t& out, std::size_t index);
    void StartWait(std::size_t index, std::int64_t micros, AfterWait after);
    void FinishWait();
    void SetWheels(int left, int right);
    void SyncPose();
    void Fail(std::size_t index, std::string problem);
    void End();

    Program program_;
    SimOptions options_;
    RobotState state_;
    std::vector<TrailPoint> trail_;
    std::int64_t poseMicros_ = 0;  // the time up to which the pose has been moved
    std::size_t pc_ = 0;
    std::uint64_t steps_ = 0;
    bool finished_ = false;
    std::optional<Failure> failure_;

    bool waiting_ = false;
    std::size_t waitingLine_ = 0;
    std::int64_t waitUntil_ = 0;
    AfterWait afterWait_ = AfterWait::Nothing;

    std::vector<std::size_t> calls_;
    std::vector<LoopFrame> loops_;
    std::vector<char> breakpoints_;
    std::size_t resumeFrom_ = SIZE_MAX;
    std::function<void(std::size_t, std::int64_t)> trace_;
};

}  // namespace varnoki::sim
