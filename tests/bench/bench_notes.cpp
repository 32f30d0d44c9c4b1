// Painting a long chart with notes: the marks are looked for on every repaint, and with notes shown
// every callout is laid out again (each stands below the one before), so both must stay cheap next to
// the 16 ms of one frame. A repaint covers a viewport's worth of the chart.

#include <benchmark/benchmark.h>

#include <QGuiApplication>
#include <QImage>
#include <QPainter>

#include "core/chart/block_note.h"
#include "core/chart/chart.h"
#include "core/text/big5.h"
#include "draw/chart_painter.h"
#include "draw/resources_init.h"

using namespace varnoki;

namespace {

constexpr int kBlocks = 1'000;
const QRect kViewport(0, 0, 700, 550);

// Every block with a note of three lines, or none.
chart::Chart& LongChart(bool notes) {
    static chart::Chart plain, noted;
    chart::Chart& chart = notes ? noted : plain;
    if (chart.BlockCount() > 0) return chart;
    chart::SuspendedNotifications quiet(chart.Flow());
    for (int i = 0; i < kBlocks; ++i) {
        const chart::ObjectId block = chart.AppendBlock(chart::Kind{1 + i % 6});
        if (notes)
            chart::SetBlockNote(
                chart, block, text::Big5("這個模塊為甚麼在這裡：先往前走，再看看前面有沒有牆，有的話就轉彎。").bytes());
    }
    chart.LayoutChain();
    return chart;
}

void PaintViewport(benchmark::State& state, bool notes, draw::ChartLook look) {
    const chart::Chart& chart = LongChart(notes);
    const draw::ChartPainter painter;
    QImage image(kViewport.size(), QImage::Format_ARGB32_Premultiplied);
    for (auto _ : state) {
        image.fill(Qt::white);
        QPainter on(&image);
        painter.PaintChart(on, chart, kViewport, std::nullopt, look);
    }
}

void BM_PaintWithoutNotes(benchmark::State& state) { PaintViewport(state, false, {}); }
void BM_PaintNotedBlocksWithMarks(benchmark::State& state) { PaintViewport(state, true, {}); }
void BM_PaintNotedBlocksWithCallouts(benchmark::State& state) { PaintViewport(state, true, {.notes = true}); }

BENCHMARK(BM_PaintWithoutNotes)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_PaintNotedBlocksWithMarks)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_PaintNotedBlocksWithCallouts)->Unit(benchmark::kMillisecond);

}  // namespace

int main(int argc, char** argv) {
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QGuiApplication app(argc, argv);
    draw::InitResources();
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
