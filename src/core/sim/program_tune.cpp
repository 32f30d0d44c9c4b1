#include "core/sim/program_tune.h"

#include <limits>

#include "core/sim/tune_playback.h"

namespace varnoki::sim {

ProgramTune TuneOfProgram(Program program, std::int64_t limitMicros) {
    Interpreter run(std::move(program));
    ProgramTune tune;
    run.SetTrace([&](std::size_t index, std::int64_t) {
        const Statement& statement = run.Code().lines[index].parsed;
        if (statement.kind != StatementKind::Play) return;
        // Told before the statement runs: the range is the one PLAY will use.
        const std::vector<Note> notes = ReadTune(statement.text, run.State().key).notes;
        tune.notes.insert(tune.notes.end(), notes.begin(), notes.end());
    });
    // Every statement takes simulated time, so the time limit alone ends any program.
    const StopReason reason = run.RunUntil(limitMicros, std::numeric_limits<std::uint64_t>::max());
    tune.failure = run.LastFailure();
    tune.ended = reason == StopReason::Ended;
    return tune;
}

}  // namespace varnoki::sim
