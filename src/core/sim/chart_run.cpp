#include "core/sim/chart_run.h"

#include "core/chart/chart.h"
#include "core/codegen/program_text.h"
#include "core/codegen/statements.h"

namespace varnoki::sim {

ChartProgram ProgramOfChart(const chart::Chart& chart) {
    ChartProgram out;
    out.program = LoadProgram(codegen::GenerateProgramText(chart));
    // Generation numbers the line at index i of its unnumbered list (i + 1) * 10: the header first,
    // then every block's statements in chain order.
    std::vector<chart::ObjectId> owner{chart::kNoObject};
    for (const chart::BlockEntry& block : chart.Blocks()) {
        const std::size_t count = codegen::MakeStatements(block.shapeCode, block.record).size();
        owner.insert(owner.end(), count, block.object);
    }
    for (const ProgramLine& line : out.program.lines) {
        const std::int32_t index = line.number / 10 - 1;
        const bool known = line.number % 10 == 0 && index >= 0 && static_cast<std::size_t>(index) < owner.size();
        out.blockOfLine.push_back(known ? owner[static_cast<std::size_t>(index)] : chart::kNoObject);
    }
    return out;
}

}  // namespace varnoki::sim
