// The rendered sound measured as a listener would hear it: the pitch of every note from the square
// wave's period, lengths from where the sound starts and stops, rests as silence, the WAV header, and
// a whole program's tune with its KEY changes.

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstring>
#include <string>

#include "core/sim/program_tune.h"
#include "core/sim/tune_playback.h"
#include "core/sim/tune_sound.h"
#include "sim_fixture.h"

namespace varnoki::sim {
namespace {

using testing::Numbered;

// Equal-tempered C major from middle C up three octaves: pitch 1 to 22.
constexpr double kScaleHertz[] = {261.63,  293.66,  329.63,  349.23,  392.00,  440.00, 493.88,  523.25,
                                  587.33,  659.26,  698.46,  783.99,  880.00,  987.77, 1046.50, 1174.66,
                                  1318.51, 1396.91, 1567.98, 1760.00, 1975.53, 2093.00};

// A half-open range [begin, end) of sample indices. Millis() turns its length into milliseconds at
// kSampleRate.
struct Span {
    std::size_t begin;
    std::size_t end;
    double Millis() const { return (end - begin) * 1000.0 / kSampleRate; }
};

// The runs of sound between silences.
std::vector<Span> Sounds(const std::vector<std::int16_t>& samples) {
    std::vector<Span> spans;
    for (std::size_t i = 0; i < samples.size(); ++i) {
        if (samples[i] == 0) continue;
        if (spans.empty() || spans.back().end != i) spans.push_back({i, i});
        spans.back().end = i + 1;
    }
    return spans;
}

// From the first to the last rising edge of the wave within `span`.
double MeasuredHertz(const std::vector<std::int16_t>& samples, Span span) {
    std::size_t first = 0;
    std::size_t last = 0;
    int edges = 0;
    for (std::size_t i = span.begin + 1; i < span.end; ++i) {
        if (samples[i - 1] < 0 && samples[i] > 0) {
            if (edges++ == 0) first = i;
            last = i;
        }
    }
    if (edges < 2) return 0;
    return (edges - 1) * static_cast<double>(kSampleRate) / static_cast<double>(last - first);
}

// In range `key`, digit d+1 plays scale step d+1+key, which is kScaleHertz[d+key]; the highest
// index reached is 14+7 = 21. The length digit cycles through 1 to 8 with d+key, so every length
// is met. One note fills the whole rendering, with no silence after it.
TEST(TuneSound, EveryPitchOfEveryRangeSoundsAtItsFrequencyForItsLength) {
    const char digits[] = "123456789ABCDEF";
    for (int key = 0; key <= 7; ++key) {
        for (int d = 0; d < 15; ++d) {
            const std::string note{digits[d], static_cast<char>('1' + (d + key) % 8)};
            const int quarters = 1 + (d + key) % 8;
            const std::vector<std::int16_t> samples = RenderTune(ReadTune(note, key).notes);
            const std::vector<Span> sounds = Sounds(samples);
            ASSERT_EQ(sounds.size(), 1u) << "range " << key << " note " << note;
            EXPECT_NEAR(sounds[0].Millis(), quarters * 125.0, 5) << "range " << key << " note " << note;
            EXPECT_NEAR(samples.size() * 1000.0 / kSampleRate, quarters * 125.0, 5);
            const double expected = kScaleHertz[d + key];
            EXPECT_NEAR(MeasuredHertz(samples, sounds[0]), expected, expected * 0.01)
                << "range " << key << " note " << note;
        }
    }
}

// "8102D301" is pitch 8 for 1 quarter, a rest of 2, pitch 13 (880 Hz) for 3, and a rest of 1, 875
// ms in all. Each "8101" adds 250 ms. The 1 ms tolerance after 200 of them shows that rounding
// does not build up over the notes.
TEST(TuneSound, RestsAreSilenceAndNotesKeepTheirBeat) {
    // Do for a quarter, two quarters' rest, la for three, a quarter's rest; then 200 short notes and
    // rests, whose last note must still start on its beat.
    std::string content = "8102D301";
    for (int i = 0; i < 200; ++i) content += "8101";
    const std::vector<std::int16_t> samples = RenderTune(ReadTune(content, 0).notes);
    const std::vector<Span> sounds = Sounds(samples);
    ASSERT_EQ(sounds.size(), 202u);
    EXPECT_NEAR(sounds[0].Millis(), 125, 5);
    EXPECT_NEAR(sounds[1].begin * 1000.0 / kSampleRate, 375, 5) << "the rest lasts two quarters";
    EXPECT_NEAR(sounds[1].Millis(), 375, 5);
    EXPECT_NEAR(MeasuredHertz(samples, sounds[1]), 880.00, 8.8);
    EXPECT_NEAR(sounds.back().begin * 1000.0 / kSampleRate, 875 + 199 * 250.0, 1);
    EXPECT_NEAR(samples.size() * 1000.0 / kSampleRate, 875 + 200 * 250.0, 1) << "a closing rest is kept";
}

// The loudest sample must be clearly audible yet below full scale. The first and last samples are
// under a twentieth of it, so the note starts and ends near silence.
TEST(TuneSound, NotesFadeInAndOutInsteadOfClicking) {
    const std::vector<std::int16_t> samples = RenderTune(ReadTune("8F", 0).notes);
    int loudest = 0;
    for (std::int16_t s : samples) loudest = std::max(loudest, std::abs(int{s}));
    EXPECT_GT(loudest, 8000) << "loud enough to hear";
    EXPECT_LT(loudest, 32767) << "with room to spare";
    for (std::size_t edge : {std::size_t{0}, samples.size() - 1})
        EXPECT_LT(std::abs(int{samples[edge]}), loudest / 20) << "sample " << edge;
}

// RenderTunePart fills `part` with the samples starting at index `first`. Joined together, parts
// of every size must match the whole rendering. Everything after TuneSamples() is zero; the loop
// renders 500 samples past the end to show this.
TEST(TuneSound, RenderedInPartsItIsTheSameTuneWithSilenceAfterItsEnd) {
    // Parts of odd sizes cut notes, fades and rests anywhere, and the last runs past the end.
    const std::vector<Note> notes = ReadTune("8302A1F8011C", 4).notes;
    const std::vector<std::int16_t> whole = RenderTune(notes);
    for (std::size_t size : {1u, 441u, 4000u, 9999u}) {
        std::vector<std::int16_t> parts;
        std::vector<std::int16_t> part(size);
        for (std::int64_t first = 0; parts.size() < whole.size() + 500; first += static_cast<std::int64_t>(size)) {
            RenderTunePart(notes, first, part);
            parts.insert(parts.end(), part.begin(), part.end());
        }
        ASSERT_TRUE(std::equal(whole.begin(), whole.end(), parts.begin())) << "parts of " << size;
        EXPECT_TRUE(std::all_of(parts.begin() + static_cast<std::ptrdiff_t>(whole.size()), parts.end(),
                                [](std::int16_t s) { return s == 0; }))
            << "parts of " << size;
    }
    EXPECT_EQ(TuneSamples(notes), static_cast<std::int64_t>(whole.size()));
    // 375 ms at 44100 Hz is 16537.5 samples, and SampleAt rounds that up.
    EXPECT_EQ(SampleAt(125'000 * 3), 16538) << "3 quarters: 16537.5 samples, rounded up";
}

// Reads `size` bytes at `at` as a little-endian number, shifting in from the highest byte down to
// the lowest.
std::uint32_t Field(const std::string& bytes, std::size_t at, int size) {
    std::uint32_t value = 0;
    for (int i = size - 1; i >= 0; --i) value = (value << 8) | static_cast<unsigned char>(bytes[at + i]);
    return value;
}

// The 44-byte header is followed by two bytes per sample. The RIFF size is 36 plus the data size.
// The byte rate is 44100 × 2, and each frame takes 2 bytes of 16 bits. Samples are little-endian
// two's complement, so -2 is FE FF.
TEST(TuneSound, WavFileHoldsSixteenBitMonoSamples) {
    const std::string bytes = WavFileBytes({0, 1, -2, 32767, -32768});
    ASSERT_EQ(bytes.size(), 44u + 10u);
    EXPECT_EQ(bytes.substr(0, 4), "RIFF");
    EXPECT_EQ(Field(bytes, 4, 4), 36u + 10u);
    EXPECT_EQ(bytes.substr(8, 8), "WAVEfmt ");
    EXPECT_EQ(Field(bytes, 16, 4), 16u);
    EXPECT_EQ(Field(bytes, 20, 2), 1u) << "PCM";
    EXPECT_EQ(Field(bytes, 22, 2), 1u) << "mono";
    EXPECT_EQ(Field(bytes, 24, 4), 44100u);
    EXPECT_EQ(Field(bytes, 28, 4), 88200u);
    EXPECT_EQ(Field(bytes, 32, 2), 2u);
    EXPECT_EQ(Field(bytes, 34, 2), 16u);
    EXPECT_EQ(bytes.substr(36, 4), "data");
    EXPECT_EQ(Field(bytes, 40, 4), 10u);
    EXPECT_EQ(bytes.substr(44), std::string("\x00\x00\x01\x00\xFE\xFF\xFF\x7F\x00\x80", 10));
}

std::vector<int> Pitches(const std::vector<Note>& notes) {
    std::vector<int> pitches;
    for (const Note& note : notes) pitches.push_back(note.pitch);
    return pitches;
}

// PLAY 8114 in range 0 gives 8 and 1. KEY 3 turns each pass's 81 into pitch 11, followed by a
// rest. KEY 12 and KEY -1 are held to 7 and 0, giving 1+7 = 8 and 15. The notes join into three
// sounds: 6 quarters (750 ms), one quarter at 1000 ms after a two-quarter rest, and two quarters
// at 1375 ms. Only the last 5000 samples of the third sound are measured, so the pitch read is
// that of its second note, F1.
TEST(ProgramTune, EveryPlayInTheOrderItRunsInTheRangeOfItsKey) {
    const ProgramTune tune =
        TuneOfProgram(LoadProgram(Numbered({"PLAY 8114", "KEY 3", "FOR A=1 TO 2", "PLAY 8102", "NEXT A", "WAIT 1000",
                                            "KEY 12", "PLAY 11", "KEY -1", "PLAY F1"})),
                      60'000'000);
    EXPECT_TRUE(tune.ended);
    EXPECT_FALSE(tune.failure);
    EXPECT_EQ(Pitches(tune.notes), (std::vector<int>{8, 1, 11, 0, 11, 0, 8, 15}));
    // Back to back: the second's wait between the PLAYs is left out.
    const std::vector<std::int16_t> samples = RenderTune(tune.notes);
    const std::vector<Span> sounds = Sounds(samples);
    ASSERT_EQ(sounds.size(), 3u);
    EXPECT_NEAR(sounds[0].Millis(), 750, 5);
    EXPECT_NEAR(sounds[1].begin * 1000.0 / kSampleRate, 1000, 5);
    EXPECT_NEAR(MeasuredHertz(samples, sounds[1]), kScaleHertz[10], kScaleHertz[10] * 0.01);
    EXPECT_NEAR(sounds[2].begin * 1000.0 / kSampleRate, 1375, 5);
    EXPECT_NEAR(sounds[2].Millis(), 250, 5);
    EXPECT_NEAR(MeasuredHertz(samples, {sounds[2].end - 5000, sounds[2].end}), kScaleHertz[14], kScaleHertz[14] * 0.01);
}

TEST(ProgramTune, AnEndlessProgramStopsAtTheLimitAndAFailureKeepsWhatCameBefore) {
    const ProgramTune endless = TuneOfProgram(LoadProgram(Numbered({"PLAY 84", "GOTO 20"})), 1'800'000);
    EXPECT_FALSE(endless.ended);
    EXPECT_EQ(endless.notes.size(), 4u) << "a PLAY every 500 ms, the one under way at the limit included";

    const ProgramTune failed = TuneOfProgram(LoadProgram(Numbered({"PLAY 81", "A=1/0", "PLAY 91"})), 2'000'000);
    ASSERT_TRUE(failed.failure);
    EXPECT_EQ(failed.failure->lineNumber, 30);
    EXPECT_EQ(Pitches(failed.notes), (std::vector<int>{8}));
}

}  // namespace
}  // namespace varnoki::sim
