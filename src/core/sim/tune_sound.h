#pragma once

// The sound of a tune, as a small buzzer on the robot makes it: a square wave per note, silence for a
// rest, 16-bit mono samples. No audio device here; whoever plays or saves the samples decides how.

#include <cstdint>
#include <span>
#include <string>
#include <vector>

#include "core/sim/robot_state.h"

namespace varnoki::sim {

inline constexpr int kSampleRate = 44'100;

// Where each note starts and ends is counted from the start of the tune, so that long tunes do not
// drift from their beat by rounding.
std::vector<std::int16_t> RenderTune(const std::vector<Note>& notes);

// The samples of the tune from sample `first` on, as many as `out` holds, the same as RenderTune's;
// past the tune's end, silence. A player renders as it plays, without holding the whole tune.
void RenderTunePart(const std::vector<Note>& notes, std::int64_t first, std::span<std::int16_t> out);

// The sample that sounds `micros` after the start of a tune.
std::int64_t SampleAt(std::int64_t micros);
// How many samples the whole tune takes.
std::int64_t TuneSamples(const std::vector<Note>& notes);

// A WAV file of `samples`: 16-bit mono PCM at kSampleRate. Its sizes are 32 bits: up to some six
// hours of sound.
std::string WavFileBytes(const std::vector<std::int16_t>& samples);

}  // namespace varnoki::sim
