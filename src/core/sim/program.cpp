/*
 * Turns program text lines into ProgramLine entries, parsing each statement once, then in a second
 * pass replaces each jump's line number with a line index, since a jump may name a line further
 * down.
 */
#include "core/sim/program.h"

#include <charconv>

#include "core/codegen/statement_line.h"

namespace varnoki::sim {
namespace {

constexpr std::string_view kRem = " REM ";

ProgramLine ReadLine(std::string_view line) {
    ProgramLine out{-1, std::string(line), {}};
    std::int32_t number = 0;
    const auto [end, error] = std::from_chars(line.data(), line.data() + line.size(), number);
    const std::string_view rest = line.substr(static_cast<std::size_t>(end - line.data()));
    // The number must be followed by exactly " REM " and a quote, as in `20 REM "FDX"`; a line
    // whose number reads but whose shape does not keeps that number, any other keeps -1.
    if (error != std::errc() || !rest.starts_with(kRem) || !rest.substr(kRem.size()).starts_with('"')) {
        if (error == std::errc()) out.number = number;
        out.parsed.kind = StatementKind::Unknown;
        out.parsed.problem = "這一行不是「行號 REM \"語句\"」的樣子";
        return out;
    }
    out.number = number;
    const std::string_view quoted = rest.substr(kRem.size());
    // `""` is the empty statement; UnquoteLine gives such a line back unchanged.
    out.statement = quoted == "\"\"" ? std::string() : codegen::UnquoteLine(quoted);
    out.parsed = ParseStatement(out.statement);
    return out;
}

std::size_t PlaceOf(const std::vector<ProgramLine>& lines, std::int32_t number) {
    for (std::size_t i = 0; i < lines.size(); ++i)
        if (lines[i].number >= number) return i;
    return lines.size();
}

}  // namespace

Program LoadProgram(std::span<const std::string> lines) {
    Program program;
    for (const std::string& line : lines) {
        if (line.empty()) continue;
        program.lines.push_back(ReadLine(line));
    }
    for (ProgramLine& line : program.lines) {
        const StatementKind kind = line.parsed.kind;
        if (kind == StatementKind::Goto || kind == StatementKind::Gosub || kind == StatementKind::If)
            line.target = PlaceOf(program.lines, line.parsed.target);
    }
    return program;
}

}  // namespace varnoki::sim
