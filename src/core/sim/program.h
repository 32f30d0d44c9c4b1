#pragma once

// A program text made ready to run: each numbered line's statement read once, and every line number
// that a jump names turned into the place it leads to. Generation numbers a label by its own dropped
// line, so a jump goes to the first line whose number is that number or higher; beyond the last line
// it leads to the end of the program.

#include <cstddef>
#include <span>
#include <string>
#include <vector>

#include "core/sim/statement.h"

namespace varnoki::sim {

struct ProgramLine {
    std::int32_t number;    // the line number; -1 when the line had none
    std::string statement;  // Big5, as it stands between the quotes
    Statement parsed;
    std::size_t target = 0;  // where GOTO, GOSUB and IF lead: an index into the lines, or their count
};

struct Program {
    std::vector<ProgramLine> lines;
};

// Reads program text lines (`20 REM "FDX"`, Big5, without line ends); empty lines are left out. A line
// not in that form stays in the program as an Unknown statement.
Program LoadProgram(std::span<const std::string> lines);

}  // namespace varnoki::sim
