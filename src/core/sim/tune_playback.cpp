/*
 * Turns PLAY's hex-pair note text into Notes that carry pitch, length and frequency, and sums a
 * tune's length in microseconds. ReadTune calls PitchHertz for each note, so every Note leaves
 * with its frequency ready for sound.
 */
#include "core/sim/tune_playback.h"

#include <cmath>

namespace varnoki::sim {
namespace {

constexpr double kLowDoHertz = 261.63;  // the low 1 sounds as middle C
constexpr int kScaleSemitones[] = {0, 2, 4, 5, 7, 9, 11};

int HexDigit(char c) {
    if (c >= '0' && c <= '9') return c - '0';
    if (c >= 'A' && c <= 'F') return c - 'A' + 10;
    if (c >= 'a' && c <= 'f') return c - 'a' + 10;
    return -1;
}

}  // namespace

// Worked: pitch 8 gives step 7, one octave of 12 semitones plus scale entry 0, so 2 × 261.63 =
// 523.26 Hz; pitch 3 gives step 2, which is 4 semitones up. Zero or below is a rest, 0 Hz.
double PitchHertz(int pitch) {
    if (pitch <= 0) return 0;
    const int step = pitch - 1;
    const int semitones = 12 * (step / 7) + kScaleSemitones[step % 7];
    return kLowDoHertz * std::pow(2.0, semitones / 12.0);
}

Tune ReadTune(std::string_view content, int key) {
    Tune tune;
    // The condition reads whole pairs only, so an odd last character is never looked at.
    for (std::size_t i = 0; i + 2 <= content.size(); i += 2) {
        const int digit = HexDigit(content[i]);
        const int length = HexDigit(content[i + 1]);
        if (digit < 0 || length < 0) {
            tune.problem = "音符「" + std::string(content.substr(i, 2)) + "」看不懂（每個音符是兩個十六進位數字）";
            return tune;
        }
        // Digit 0 stays a rest whatever the key; any other digit is shifted up by the key, so
        // digit 1 at key 7 is pitch 8.
        const int pitch = digit == 0 ? 0 : digit + key;
        tune.notes.push_back({pitch, length, PitchHertz(pitch)});
    }
    return tune;
}

std::int64_t TuneMicros(const std::vector<Note>& notes) {
    std::int64_t total = 0;
    // A length digit is at most F, so one note lasts up to 15 × 125 ms = 1.875 s; int64 keeps long
    // sums from overflowing.
    for (const Note& note : notes) total += note.quarters * kQuarterBeatMicros;
    return total;
}

}  // namespace varnoki::sim
