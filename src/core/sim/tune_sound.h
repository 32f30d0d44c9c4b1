#pragma once

// The sound of a tune, as a small buzzer on the robot makes it: a square wave per note, silence for a
// rest, 16-bit mono samples. No audio device here; whoever plays or saves the samples decides how.

#include <cstdint>
#include <string>
#include <vector>

#include "core/sim/robot_state.h"

namespace varnoki::sim {

inline constexpr int kSampleRate = 44'100;

// Where each note starts and ends is counted from the start of the tune, so that long tunes do not
// drift from their beat by rounding.
std::vector<std::int16_t> RenderTune(const std::vector<Note>& notes);

// A WAV file of `samples`: 16-bit mono PCM at kSampleRate. Its sizes are 32 bits: up to some six
// hours of sound.
std::string WavFileBytes(const std::vector<std::int16_t>& samples);

}  // namespace varnoki::sim
