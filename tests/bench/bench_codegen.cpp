// Generate runs on every click, so a big chart must still come back at once: 10,000 blocks, of which
// 1,000 are labels and 2,000 jump to them (half unconditionally, half on a condition).

#include <benchmark/benchmark.h>

#include <cstdio>

#include "core/chart/kind_table.h"
#include "core/chart/record.h"
#include "core/codegen/program_text.h"
#include "core/codegen/statements.h"

namespace {

using varnoki::chart::EscapeValue;
using varnoki::chart::Kind;
using varnoki::chart::WriteRecord;
using varnoki::codegen::BlockSource;

// Pads to four digits, so 7 gives L0007; the labels here run from 0 to 999.
std::string LabelName(int n) {
    char name[16];
    std::snprintf(name, sizeof name, "L%04d", n);
    return name;
}

// Pairs the shape code of the kind with the record written from the fields and a Big5 text.
BlockSource Block(varnoki::chart::Kind kind, const varnoki::chart::RecordFields& fields) {
    return {varnoki::chart::ShapeCodeOf(kind), WriteRecord(kind, fields), varnoki::text::Big5("block")};
}

std::vector<BlockSource> BigChart() {
    constexpr int kLabels = 1000;
    std::vector<BlockSource> blocks;
    for (int i = 0; i < 10000; ++i) {
        // Every ten blocks form a group whose number, 0 to 999, is the label it defines first, so
        // each label is defined once.
        const int label = (i / 10) % kLabels;
        switch (i % 10) {
            case 0:
                blocks.push_back(Block(Kind::Label, {{"label", LabelName(label)}}));
                break;
            case 3:
                // The target is group * 7 mod 1000, so group 200 jumps to L0400; since 7 shares no
                // factor with 1000, every label is the target of exactly one jump.
                blocks.push_back(Block(Kind::Jump, {{"label", LabelName((label * 7) % kLabels)}}));
                break;
            case 6:
                // Likewise with 13: group 200 jumps to L0600 when A<5, and every label gets
                // exactly one conditional jump.
                blocks.push_back(Block(Kind::ConditionalJump, {{"condition", EscapeValue("A<5")},
                                                               {"label", LabelName((label * 13) % kLabels)}}));
                break;
            case 1:
                blocks.push_back(Block(Kind::Drive, {{"mode", "2"}, {"wait", "150"}}));
                break;
            case 2:
                blocks.push_back(Block(Kind::Delay, {{"wait", "100"}}));
                break;
            case 4:
                blocks.push_back(Block(Kind::Expression, {{"command", EscapeValue("A=A+1")}}));
                break;
            case 5:
                blocks.push_back(Block(Kind::Melody, {{"key", "3"}, {"keycmd", "-1"}, {"content", "A402"}}));
                break;
            // Positions 7, 8 and 9 of each group start the motors.
            default:
                blocks.push_back(Block(Kind::StartMotors, {{"motorL", "100"}, {"motorR", "-100"}}));
                break;
        }
    }
    return blocks;
}

// The whole command: reading every record, the statements, the references and the numbers.
void BM_GenerateProgramText(benchmark::State& state) {
    // The chart is built once outside the loop, so only generation is timed.
    const std::vector<BlockSource> blocks = BigChart();
    for (auto _ : state) benchmark::DoNotOptimize(varnoki::codegen::GenerateProgramText(blocks));
}
BENCHMARK(BM_GenerateProgramText)->Unit(benchmark::kMillisecond);

// The references and the numbers alone, from the unnumbered line list.
void BM_NumberProgramText(benchmark::State& state) {
    // The lines are built before the loop, the quoted header first and then each block's
    // statements in chart order, so only the numbering is timed.
    std::vector<std::string> lines{"\"VARNOKI\""};
    for (const BlockSource& block : BigChart()) {
        // A block may give several lines, and each is moved into the list.
        for (std::string& line : varnoki::codegen::MakeStatements(block.shapeCode, block.record)) {
            lines.push_back(std::move(line));
        }
    }
    for (auto _ : state) benchmark::DoNotOptimize(varnoki::codegen::NumberProgramText(lines));
}
BENCHMARK(BM_NumberProgramText)->Unit(benchmark::kMillisecond);

}  // namespace
