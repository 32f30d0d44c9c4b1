/*
 * Builds the numbered program of a chain. The lines are the quoted header, then each block's
 * MakeStatements lines in order. NumberProgramText resolves label and subroutine references, drops
 * definition lines and prefixes every other line with its number and " REM ". The chart overload
 * turns each entry into a BlockSource captioned from its kind's palette row.
 */
#include "core/codegen/program_text.h"

#include <QString>

#include "core/chart/chart.h"
#include "core/chart/kind_table.h"
#include "core/codegen/reference_replacement.h"
#include "core/codegen/statement_line.h"
#include "core/codegen/statements.h"
#include "core/error.h"
#include "core/text/big5.h"

namespace varnoki::codegen {
namespace {

constexpr std::string_view kHeaderStatement = "VARNOKI";

// The message names the block's place, its caption converted from Big5, and the cause's own text.
Error UnreadableRecord(std::size_t blockNumber, const BlockSource& block, const Error& cause) {
    const QString message = QString::fromUtf8("第 %1 個模塊「%2」的參數記錄無法讀取：%3")
                                .arg(blockNumber)
                                .arg(text::Big5ToUnicode(block.caption), QString::fromUtf8(cause.what()));
    return Error(message.toStdString());
}

// A definition line is a quoted statement whose text after the opening quote begins with a label
// or subroutine prefix.
bool IsDefinitionLine(std::string_view quoted) {
    return quoted.size() > 1 && quoted.front() == '"' &&
           (quoted.substr(1).starts_with(kLabelPrefix) || quoted.substr(1).starts_with(kSubroutinePrefix));
}

}  // namespace

std::vector<std::string> GenerateProgramText(std::span<const BlockSource> blocks) {
    // The header sits at index 0 and so is numbered 10.
    std::vector<std::string> lines{QuoteStatement(kHeaderStatement)};
    for (std::size_t i = 0; i < blocks.size(); ++i) {
        try {
            for (std::string& line : MakeStatements(blocks[i].shapeCode, blocks[i].record)) {
                lines.push_back(std::move(line));
            }
        } catch (const Error& e) {
            throw UnreadableRecord(i + 1, blocks[i], e);
        }
    }
    return NumberProgramText(lines);
}

std::vector<std::string> GenerateProgramText(const chart::Chart& chart) {
    std::vector<BlockSource> blocks;
    for (const chart::BlockEntry& entry : chart.Blocks()) {
        blocks.push_back({entry.shapeCode, std::string(entry.record), chart::RowOf(entry.Kind()).caption});
    }
    return GenerateProgramText(blocks);
}

std::vector<std::string> NumberProgramText(std::span<const std::string> unnumberedLines) {
    std::vector<ProgramLine> lines;
    lines.reserve(unnumberedLines.size());
    // Each line is kept both quoted and unquoted for the definition search and the replacement.
    for (const std::string& quoted : unnumberedLines) lines.push_back({quoted, UnquoteLine(quoted)});

    // Both tables are taken before anything is replaced.
    const std::vector<Definition> labels = FindDefinitions(lines, kLabelPrefix);
    const std::vector<Definition> subroutines = FindDefinitions(lines, kSubroutinePrefix);
    ReplaceReferences(lines, labels, kLabelPrefix);
    ReplaceReferences(lines, subroutines, kSubroutinePrefix);

    std::vector<std::string> program;
    program.reserve(lines.size());
    for (std::size_t i = 0; i < lines.size(); ++i) {
        if (IsDefinitionLine(lines[i].quoted)) continue;
        // Numbers come from the index, so a skipped definition leaves a gap. With a definition at
        // index 2 of four lines, the output is numbered 10, 20 and 40.
        program.push_back(std::to_string((i + 1) * 10) + " REM " + lines[i].quoted);
    }
    return program;
}

}  // namespace varnoki::codegen
