#pragma once

// Runs statements as a generated program would hold them: numbered 10, 20, ... with the header first.

#include <string>
#include <vector>

#include "core/codegen/statement_line.h"
#include "core/sim/interpreter.h"

namespace varnoki::sim::testing {

inline std::vector<std::string> Numbered(const std::vector<std::string>& statements) {
    std::vector<std::string> lines{"10 REM \"VARNOKI\""};
    int number = 20;
    for (const std::string& statement : statements) {
        lines.push_back(std::to_string(number) + " REM " + codegen::QuoteStatement(statement));
        number += 10;
    }
    return lines;
}

inline Interpreter Loaded(const std::vector<std::string>& statements, SimOptions options = {}) {
    return Interpreter(LoadProgram(Numbered(statements)), options);
}

}  // namespace varnoki::sim::testing
