#include "core/sim/tune_sound.h"

#include <algorithm>
#include <cmath>

#include "core/sim/melody.h"

namespace varnoki::sim {
namespace {

// Loud enough to hear, with room to spare so that a player's volume is not at its limit.
constexpr double kAmplitude = 0.3 * 32767;
// Each note rises from and falls back to silence over this long; an abrupt edge clicks. Even its
// first and last samples are not zero, so that silence marks only the rests.
constexpr double kFadeSeconds = 0.004;

std::int64_t SampleAt(std::int64_t micros) { return (micros * kSampleRate + 500'000) / 1'000'000; }

void Sound(std::int16_t* out, std::int64_t count, double hertz) {
    const double fade = std::min(kFadeSeconds * kSampleRate, count / 2.0);
    const double cyclesPerSample = hertz / kSampleRate;
    for (std::int64_t i = 0; i < count; ++i) {
        const double phase = i * cyclesPerSample - std::floor(i * cyclesPerSample);
        const double gain = std::min({1.0, (i + 0.5) / fade, (count - i - 0.5) / fade});
        const double level = (phase < 0.5 ? kAmplitude : -kAmplitude) * gain;
        out[i] = static_cast<std::int16_t>(std::lround(level));
    }
}

void PutLittleEndian(std::string& bytes, std::uint32_t value, int size) {
    for (int i = 0; i < size; ++i) bytes += static_cast<char>((value >> (8 * i)) & 0xFF);
}

}  // namespace

std::vector<std::int16_t> RenderTune(const std::vector<Note>& notes) {
    std::vector<std::int16_t> samples(static_cast<std::size_t>(SampleAt(TuneMicros(notes))), 0);
    std::int64_t micros = 0;
    for (const Note& note : notes) {
        const std::int64_t begin = SampleAt(micros);
        micros += note.quarters * kQuarterBeatMicros;
        const std::int64_t end = SampleAt(micros);
        if (note.pitch > 0 && end > begin) Sound(samples.data() + begin, end - begin, note.hertz);
    }
    return samples;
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
