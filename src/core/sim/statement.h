#pragma once

// One VARNOKI statement, read once before the run: what it does and its compiled expressions. A text
// that is no statement the simulator knows becomes an `Unknown` statement holding the reason, so
// that the run stops there, and only if it gets there.

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "core/sim/expression.h"

namespace varnoki::sim {

enum class StatementKind : std::uint8_t {
    Nothing,   // the header and empty statements
    Drive,     // FDX BKX LTX RTX: until another motion statement
    DriveFor,  // FD n, BK n, LT n, RT n: for n time units, then stop
    Motor,     // MOTOR l,r
    Stop,      // STX
    Wait,      // WAIT n
    Key,       // KEY n
    Play,      // PLAY notes
    Led,       // LED n
    Ddr,       // DDRx n
    PortOut,   // PORTx n
    Servo,     // SERVOE a,b,c,d,e,speed
    Voice,     // VOICEX n
    Assign,    // v=expression, with or without LET
    For,       // FOR v=first TO last
    Next,      // NEXT v, or NEXT alone
    Goto,      // GOTO n
    Gosub,     // GOSUB n
    If,        // IF condition THEN n
    Return,
    End,
    Unknown,
};

enum class Direction : std::uint8_t { Forward, Backward, Left, Right };

struct Statement {
    StatementKind kind = StatementKind::Nothing;
    int which = -1;  // the variable (0 = A), the port (0 = A), or the Direction
    std::vector<Expression> arguments;
    std::int32_t target = 0;  // the line number that GOTO, GOSUB and IF name
    std::string text;         // PLAY's notes
    std::string problem;      // UTF-8: why an Unknown statement cannot run
};

Statement ParseStatement(std::string_view statement);

}  // namespace varnoki::sim
