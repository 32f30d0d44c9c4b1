#include "core/sim/tune_sound.h"

#include <algorithm>
#include <cmath>

#include "core/sim/tune_playback.h"

namespace varnoki::sim {
namespace {

// Loud enough to hear, with room to spare so that a player's volume is not at its limit.
constexpr double kAmplitude = 0.3 * 32767;
// Each note rises from and falls back to silence over this long; an abrupt edge clicks. Even its
// first and last samples are not zero, so that silence marks only the rests.
constexpr double kFadeSeconds = 0.004;

// Samples `from` to `to` of a note `count` samples long, into `out`.
void Sound(std::int16_t* out, std::int64_t count, double hertz, std::int64_t from, std::int64_t to) {
    const double fade = std::min(kFadeSeconds * kSampleRate, count / 2.0);
    const double cyclesPerSample = hertz / kSampleRate;
    for (std::int64_t i = from; i < to; ++i) {
        const double phase = i * cyclesPerSample - std::floor(i * cyclesPerSample);
        const double gain = std::min({1.0, (i + 0.5) / fade, (count - i - 0.5) / fade});
        const double level = (phase < 0.5 ? kAmplitude : -kAmplitude) * gain;
        *out++ = static_cast<std::int16_t>(std::lround(level));
    }
}

void PutLittleEndian(std::string& bytes, std::uint32_t value, int size) {
    for (int i = 0; i < size; ++i) bytes += static_cast<char>((value >> (8 * i)) & 0xFF);
}

}  // namespace

std::int64_t SampleAt(std::int64_t micros) { return (micros * kSampleRate + 500'000) / 1'000'000; }

std::int64_t TuneSamples(const std::vector<Note>& notes) { return SampleAt(TuneMicros(notes)); }

std::vector<std::int16_t> RenderTune(const std::vector<Note>& notes) {
    std::vector<std::int16_t> samples(static_cast<std::size_t>(TuneSamples(notes)));
    RenderTunePart(notes, 0, samples);
    return samples;
}

void RenderTunePart(const std::vector<Note>& notes, std::int64_t first, std::span<std::int16_t> out) {
    std::fill(out.begin(), out.end(), std::int16_t{0});
    const std::int64_t last = first + static_cast<std::int64_t>(out.size());
    std::int64_t micros = 0;
    for (const Note& note : notes) {
        const std::int64_t begin = SampleAt(micros);
        if (begin >= last) break;
        micros += note.quarters * kQuarterBeatMicros;
        const std::int64_t end = SampleAt(micros);
        const std::int64_t from = std::max(begin, first);
        const std::int64_t to = std::min(end, last);
        if (note.pitch > 0 && to > from)
            Sound(out.data() + (from - first), end - begin, note.hertz, from - begin, to - begin);
    }
}

std::string WavFileBytes(const std::vector<std::int16_t>& samples) {
    const auto dataBytes = static_cast<std::uint32_t>(samples.size() * 2);
    std::string bytes;
    bytes.reserve(44 + dataBytes);
    bytes += "RIFF";
    PutLittleEndian(bytes, 36 + dataBytes, 4);
    bytes += "WAVEfmt ";
    PutLittleEndian(bytes, 16, 4);  // the size of the format chunk
    PutLittleEndian(bytes, 1, 2);   // PCM
    PutLittleEndian(bytes, 1, 2);   // mono
    PutLittleEndian(bytes, kSampleRate, 4);
    PutLittleEndian(bytes, kSampleRate * 2, 4);  // bytes per second
    PutLittleEndian(bytes, 2, 2);                // bytes per sample
    PutLittleEndian(bytes, 16, 2);               // bits per sample
    bytes += "data";
    PutLittleEndian(bytes, dataBytes, 4);
    for (std::int16_t sample : samples) PutLittleEndian(bytes, static_cast<std::uint16_t>(sample), 2);
    return bytes;
}

}  // namespace varnoki::sim
