// "As fast as possible" must be instant for pupils' programs: statements per second of the
// interpreter on tight loops (counters, conditions, nested loops with sensor reads, a robot driving
// while it polls a switch). The goal is over 10 million statements per second.

#include <benchmark/benchmark.h>

#include <limits>

#include "core/sim/interpreter.h"

namespace {

using namespace varnoki::sim;

constexpr std::uint64_t kSlice = 1'000'000;

std::vector<std::string> Program(const std::vector<std::string>& statements) {
    std::vector<std::string> lines{"10 REM \"VARNOKI\""};
    int number = 20;
    for (const std::string& s : statements) lines.push_back(std::to_string(number += 10) + " REM \"" + s + "\"");
    return lines;
}

void RunLoop(benchmark::State& state, const std::vector<std::string>& statements) {
    Interpreter run(LoadProgram(Program(statements)));
    for (auto _ : state) {
        run.RunUntil(std::numeric_limits<std::int64_t>::max(), kSlice);
        if (run.Finished()) state.SkipWithError("the loop ended");
    }
    state.counters["statements/s"] = benchmark::Counter(static_cast<double>(run.Steps()), benchmark::Counter::kIsRate);
}

// Lines are numbered from 30: 30, 40, 50, ...
void CountingLoop(benchmark::State& state) { RunLoop(state, {"A=A+1", "IF A<>0 THEN 30", "GOTO 30"}); }
void NestedLoopsWithSensors(benchmark::State& state) {
    RunLoop(state, {"FOR I=1 TO 100", "FOR J=1 TO 10", "B=B+ADC3/4+PC0", "NEXT J", "NEXT I", "GOTO 30"});
}
void ArithmeticAndLogic(benchmark::State& state) {
    RunLoop(state, {"A=(A*3+7) MOD 1000", "B=A>500 AND NOT (A=7) OR B", "C=-A/3", "GOTO 30"});
}
void DrivingWhilePollingASwitch(benchmark::State& state) {
    RunLoop(state, {"MOTOR 255,200", "B=PC0", "IF B=0 THEN 40", "GOTO 30"});
}
void SubroutineCalls(benchmark::State& state) { RunLoop(state, {"GOSUB 50", "GOTO 30", "A=A+1", "RETURN"}); }

BENCHMARK(CountingLoop)->Unit(benchmark::kMillisecond)->UseRealTime();
BENCHMARK(NestedLoopsWithSensors)->Unit(benchmark::kMillisecond)->UseRealTime();
BENCHMARK(ArithmeticAndLogic)->Unit(benchmark::kMillisecond)->UseRealTime();
BENCHMARK(DrivingWhilePollingASwitch)->Unit(benchmark::kMillisecond)->UseRealTime();
BENCHMARK(SubroutineCalls)->Unit(benchmark::kMillisecond)->UseRealTime();

}  // namespace
