// A teacher waits for varnoki-cli tune, and a pupil for the first note: rendering a one-minute tune,
// alone and from a program that plays it in a loop, must take well under a second. A player renders
// as it plays, a device's period (20 ms) at a time, on the GUI thread: the last period of that tune
// must take a small part of a frame.

#include <benchmark/benchmark.h>

#include <string>

#include "core/sim/program_tune.h"
#include "core/sim/tune_playback.h"
#include "core/sim/tune_sound.h"

namespace {

using namespace varnoki::sim;

// Every pitch of the range, a rest now and then, lengths of one to four quarters: 60 s in all.
std::string OneMinuteOfNotes() {
    const char digits[] = "0123456789ABCDEF";
    std::string content;
    int quarters = 0;
    for (int i = 0; quarters < 480; ++i) {
        const int length = 1 + i % 4;
        content += digits[i % 16];
        content += static_cast<char>('0' + length);
        quarters += length;
    }
    return content;
}

void RenderOneMinute(benchmark::State& state) {
    const std::vector<Note> notes = ReadTune(OneMinuteOfNotes(), 3).notes;
    for (auto _ : state) benchmark::DoNotOptimize(WavFileBytes(RenderTune(notes)));
    state.counters["seconds of sound"] = static_cast<double>(TuneMicros(notes)) / 1e6;
}

void ProgramPlayingOneMinute(benchmark::State& state) {
    // Thirty two-second PLAYs, each in the next range.
    const std::vector<std::string> lines{"10 REM \"VARNOKI\"", "20 REM \"FOR A=1 TO 30\"", "30 REM \"KEY A MOD 8\"",
                                         "40 REM \"PLAY 84A4B4C4\"", "50 REM \"NEXT A\""};
    for (auto _ : state) {
        const ProgramTune tune = TuneOfProgram(LoadProgram(lines), 300'000'000);
        benchmark::DoNotOptimize(WavFileBytes(RenderTune(tune.notes)));
        if (TuneMicros(tune.notes) != 60'000'000) state.SkipWithError("not a minute of tune");
    }
}

void RenderLastPeriodOfOneMinute(benchmark::State& state) {
    const std::vector<Note> notes = ReadTune(OneMinuteOfNotes(), 3).notes;
    std::vector<std::int16_t> period(SampleAt(20'000));
    const std::int64_t first = TuneSamples(notes) - static_cast<std::int64_t>(period.size());
    for (auto _ : state) {
        RenderTunePart(notes, first, period);
        benchmark::DoNotOptimize(period.data());
    }
}

BENCHMARK(RenderOneMinute)->Unit(benchmark::kMillisecond)->UseRealTime();
BENCHMARK(ProgramPlayingOneMinute)->Unit(benchmark::kMillisecond)->UseRealTime();
BENCHMARK(RenderLastPeriodOfOneMinute)->Unit(benchmark::kMicrosecond);

}  // namespace
