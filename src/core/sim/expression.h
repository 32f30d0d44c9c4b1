#pragma once

// Integer expressions over the variables A to Z and the sensors: + - * / MOD, = <> < > <= >=, AND,
// OR, NOT and parentheses. Values are 16-bit like the board's: every result wraps round into
// -32768 ... 32767. A comparison gives 1 or 0; AND, OR and NOT take any value but 0 as true.
// An expression is compiled once into a short list of operations, so running it is cheap.

#include <cstdint>
#include <span>
#include <string>
#include <vector>

#include "core/sim/robot_state.h"
#include "core/sim/tokens.h"

namespace varnoki::sim {

enum class Op : std::uint8_t {
    Number,
    Variable,
    Switch,
    Mic,
    Pcx,
    Analog,
    Pins,
    Negate,
    Not,
    Add,
    Subtract,
    Multiply,
    Divide,
    Modulo,
    Equal,
    NotEqual,
    Less,
    Greater,
    LessEqual,
    GreaterEqual,
    And,
    Or,
};

struct Operation {
    Op op;
    std::int16_t value = 0;  // the number, or which variable, switch, analogue input or port
};

struct Expression {
    std::vector<Operation> operations;  // in postfix order
};

struct Compiled {
    Expression expression;
    std::string problem;  // UTF-8; empty when the tokens made an expression
};

// Compiles the whole of `tokens` into one expression.
Compiled CompileExpression(std::span<const Token> tokens);

enum class EvalResult { Ok, DivisionByZero };

// Writes the value to `out`.
EvalResult Evaluate(const Expression& expression, const RobotState& state, std::int16_t& out);

}  // namespace varnoki::sim
