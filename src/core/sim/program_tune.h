#pragma once

// The tune a whole program plays: every PLAY in the order the program runs it, in the range that KEY
// had chosen by then, one after the other. What the program does between its PLAYs is left out.

#include <cstdint>
#include <optional>
#include <vector>

#include "core/sim/interpreter.h"

namespace varnoki::sim {

struct ProgramTune {
    std::vector<Note> notes;
    std::optional<Failure> failure;  // a statement that could not run; the notes are those before it
    bool ended = false;              // false when simulated time reached the limit first
};

// Runs `program` with every sensor at rest until it ends, fails or reaches `limitMicros` of
// simulated time, which a program that loops for ever does.
ProgramTune TuneOfProgram(Program program, std::int64_t limitMicros);

}  // namespace varnoki::sim
