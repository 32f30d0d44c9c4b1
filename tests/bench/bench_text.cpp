// The Big5 codec on a program text of the size a large class project reaches (about 2,000 lines), and
// on the short field values that every dialog, caption and check converts one at a time.

#include <benchmark/benchmark.h>

#include <QString>
#include <string>

#include "core/text/big5.h"

namespace {

using namespace varnoki::text;

// Numbered lines mixing ASCII statements with Chinese names, as generated programs look.
std::string ProgramOf(int lines) {
    const std::string name = Big5("標號迴圈").bytes();
    std::string program;
    for (int i = 0; i < lines; ++i)
        program += std::to_string((i + 1) * 10) + " REM \"IF A<3 THEN GOTO " + name + std::to_string(i) + "\"\r\n";
    return program;
}

void BM_DecodeProgram(benchmark::State& state) {
    const std::string program = ProgramOf(static_cast<int>(state.range(0)));
    for (auto _ : state) benchmark::DoNotOptimize(Big5ToUnicode(Big5View(program)).constData());
    state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations() * program.size()));
}

void BM_EncodeProgram(benchmark::State& state) {
    const std::string program = ProgramOf(static_cast<int>(state.range(0)));
    const QString text = Big5ToUnicode(Big5View(program));
    for (auto _ : state) benchmark::DoNotOptimize(UnicodeToBig5(text).bytes().data());
    state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations() * program.size()));
}

void BM_RoundTripShortValue(benchmark::State& state) {
    const std::string value = Big5("標號:迴圈一").bytes();
    for (auto _ : state) benchmark::DoNotOptimize(UnicodeToBig5(Big5ToUnicode(Big5View(value))).bytes().data());
}

BENCHMARK(BM_DecodeProgram)->Arg(2000);
BENCHMARK(BM_EncodeProgram)->Arg(2000);
BENCHMARK(BM_RoundTripShortValue);

}  // namespace
