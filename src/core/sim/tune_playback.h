#pragma once

// The tunes of PLAY: two hexadecimal digits per note, the pitch within the range that KEY chose
// (1 to F, 0 a rest) and the length in quarter beats. What the board's notes sound like is assumed
// here and only here, for the simulator and for the rendered sound alike: range 0's low 1 is middle C
// (261.6 Hz), a major scale upwards, a quarter beat of 125 ms.

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "core/sim/robot_state.h"

namespace varnoki::sim {

inline constexpr std::int64_t kQuarterBeatMicros = 125'000;  // a beat of half a second

struct Tune {
    std::vector<Note> notes;
    std::string problem;  // UTF-8; empty when every note could be read
};

// The notes of `content` in range `key` (0 ... 7). A trailing odd character is left out, as the
// melody dialog leaves it out.
Tune ReadTune(std::string_view content, int key);

// Pitch 1 is the low 1 (do) of range 0, pitch 8 the middle 1, 22 the top 1; a major scale upwards.
double PitchHertz(int pitch);

std::int64_t TuneMicros(const std::vector<Note>& notes);

}  // namespace varnoki::sim
