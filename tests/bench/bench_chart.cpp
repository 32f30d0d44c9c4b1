// Building, laying out and editing long chains. The document reader appends every block of a file
// and lays out once; a palette click or a delete in a long chart must stay linear.

#include <benchmark/benchmark.h>

#include <QCoreApplication>

#include "chart_elements.h"
#include "core/chart/chart.h"

using namespace varnoki::chart;

namespace {

// Benchmarks run at kBlocks / 10 and kBlocks, so Complexity() fits growth between 1,000 and 10,000
// blocks.
constexpr int kBlocks = 10'000;

// Builds one application on the first call and keeps it for the whole run. argc and argv are
// static because QCoreApplication needs them to outlive it.
QCoreApplication& App() {
    static int argc = 1;
    static char name[] = "bench_chart";
    static char* argv[] = {name, nullptr};
    static QCoreApplication app(argc, argv);
    return app;
}

void AppendChain(Chart& chart, int blocks) {
    // The guard spans every append and the single layout, as the document reader appends all
    // blocks before laying out once.
    SuspendedNotifications quiet(chart.Flow());
    // This cycles kinds 1 to 6: i = 5 gives 6, and i = 6 gives 1 again.
    for (int i = 0; i < blocks; ++i) chart.AppendBlock(Kind{1 + i % 6});
    chart.LayoutChain();
}

// The rectangle of the insertion point in the middle of the chain.
ObjectId MiddleSpot(const Chart& chart) {
    // For 2001 elements, 1000 | 1 gives 1001; an odd half such as 1001 stays as it is.
    const std::size_t index = (chart.Elements().size() / 2) | 1;  // insertion points sit at odd indices
    return varnoki::test_support::SpotRectangle(chart, static_cast<int>(index));
}

void BM_AppendThenLayout(benchmark::State& state) {
    for (auto _ : state) {
        Chart chart;
        AppendChain(chart, static_cast<int>(state.range(0)));
        benchmark::DoNotOptimize(chart.Elements().size());
    }
    state.SetComplexityN(state.range(0));
}
BENCHMARK(BM_AppendThenLayout)->Arg(kBlocks / 10)->Arg(kBlocks)->Unit(benchmark::kMillisecond)->Complexity();

void BM_InsertIntoLongChain(benchmark::State& state) {
    App();
    Chart chart;
    AppendChain(chart, static_cast<int>(state.range(0)));
    for (auto _ : state) {
        // Selecting the spot is untimed, so only InsertBlock is measured.
        state.PauseTiming();
        chart.Flow().Select(MiddleSpot(chart));
        state.ResumeTiming();
        const ObjectId block = chart.InsertBlock(Kind::Delay);
        state.PauseTiming();
        // The untimed removal brings the chain back to its first length, so each iteration inserts
        // into a chain of the same size; events posted meanwhile are processed here.
        chart.RemoveBlock(block);
        QCoreApplication::processEvents();
        state.ResumeTiming();
    }
    state.SetComplexityN(state.range(0));
}
BENCHMARK(BM_InsertIntoLongChain)->Arg(kBlocks / 10)->Arg(kBlocks)->Unit(benchmark::kMicrosecond)->Complexity();

void BM_RemoveFromLongChain(benchmark::State& state) {
    App();
    Chart chart;
    AppendChain(chart, static_cast<int>(state.range(0)));
    for (auto _ : state) {
        state.PauseTiming();
        chart.Flow().Select(MiddleSpot(chart));
        // The insertion is untimed, so only RemoveBlock is measured.
        const ObjectId block = chart.InsertBlock(Kind::Delay);
        state.ResumeTiming();
        chart.RemoveBlock(block);
        state.PauseTiming();
        QCoreApplication::processEvents();
        state.ResumeTiming();
    }
    state.SetComplexityN(state.range(0));
}
BENCHMARK(BM_RemoveFromLongChain)->Arg(kBlocks / 10)->Arg(kBlocks)->Unit(benchmark::kMicrosecond)->Complexity();

void BM_ClearLongChain(benchmark::State& state) {
    for (auto _ : state) {
        state.PauseTiming();
        Chart chart;
        AppendChain(chart, static_cast<int>(state.range(0)));
        // The timed part is the clear plus the chart's destructor at the end of the loop body.
        state.ResumeTiming();
        chart.ClearChart();
    }
}
BENCHMARK(BM_ClearLongChain)->Arg(kBlocks)->Unit(benchmark::kMillisecond);

}  // namespace
