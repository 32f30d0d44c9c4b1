// Documents of a big chart: 10,000 blocks of every kind, labels and named blocks among them, so that
// reading also sets display texts and heights. Open reads the file, builds the chain and lays it out
// once; Save builds the document and writes it; IsModified builds it again and compares.

#include <benchmark/benchmark.h>

#include <QTemporaryDir>

#include "core/chart/chart.h"
#include "core/chart/kind_table.h"
#include "core/chart/record.h"
#include "core/document/session.h"

namespace {

using namespace varnoki;
using chart::Kind;

constexpr int kBlocks = 10000;

void FillChart(chart::Chart& chart) {
    std::vector<Kind> kinds;
    for (const chart::KindRow& row : chart::KindRows())
        if (!row.reserved()) kinds.push_back(row.kind);
    for (int i = 0; i < kBlocks; ++i) {
        const Kind kind = kinds[i % kinds.size()];
        const chart::ObjectId block = chart.AppendBlock(kind);
        const std::string name = "N" + std::to_string(i);
        if (kind == Kind::Label || kind == Kind::Jump)
            chart.SetBlockRecord(block, chart::WriteRecord(kind, {{"label", name}}));
        if (kind == Kind::SubroutineStart || kind == Kind::Call)
            chart.SetBlockRecord(block, chart::WriteRecord(kind, {{"sub", name}}));
        if (kind == Kind::Expression)
            chart.SetBlockRecord(block, chart::WriteRecord(kind, {{"command", "A=A+" + name}}));
    }
    chart.LayoutChain();
}

struct SavedChart {
    QTemporaryDir dir;
    QString path = dir.filePath("big.lcs");
    SavedChart() {
        chart::Chart chart;
        FillChart(chart);
        document::DocumentSession(chart, {}).Save(path);
    }
};

const SavedChart& Saved() {
    static const SavedChart saved;
    return saved;
}

void BM_Open(benchmark::State& state) {
    chart::Chart chart;
    document::DocumentSession session(chart, {});
    for (auto _ : state) {
        session.Open(Saved().path);
        benchmark::DoNotOptimize(chart.BlockCount());
    }
}
BENCHMARK(BM_Open)->Unit(benchmark::kMillisecond);

void BM_Save(benchmark::State& state) {
    chart::Chart chart;
    document::DocumentSession session(chart, {});
    session.Open(Saved().path);
    QTemporaryDir dir;
    const QString path = dir.filePath("copy.lcs");
    for (auto _ : state) session.Save(path);
}
BENCHMARK(BM_Save)->Unit(benchmark::kMillisecond);

void BM_IsModified(benchmark::State& state) {
    chart::Chart chart;
    document::DocumentSession session(chart, {});
    session.Open(Saved().path);
    for (auto _ : state) benchmark::DoNotOptimize(session.IsModified());
}
BENCHMARK(BM_IsModified)->Unit(benchmark::kMillisecond);

}  // namespace
