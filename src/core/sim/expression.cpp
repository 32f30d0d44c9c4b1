/*
 * Compiles a token list into postfix operations by recursive descent, then evaluates that list on
 * a small fixed-size stack against a robot state. While emitting, the parser tracks how deep the
 * evaluation stack will go and rejects anything deeper than the array. Only the first problem is
 * kept: each level stops looping once one is set. Run keeps the operations only when no problem
 * was found. Evaluate does no stack checks of its own, so it relies on the list coming from a
 * successful compile.
 */
#include "core/sim/expression.h"

#include <array>

namespace varnoki::sim {
namespace {

// The most values the evaluation stack holds at once; an expression needing more is rejected as
// too long.
constexpr std::size_t kStackDepth = 32;

struct SensorWord {
    const char* word;
    Op op;
    std::int16_t value;
};

// Each sensor name with the operation it compiles to and its operand: which switch, analogue input
// or port.
constexpr SensorWord kSensorWords[] = {
    {"PC0", Op::Switch, 0},  {"PC1", Op::Switch, 1},  {"PC2", Op::Switch, 2},  {"PC3", Op::Switch, 3},
    {"PC4", Op::Switch, 4},  {"MIC", Op::Mic, 0},     {"PCX", Op::Pcx, 0},     {"ADC0", Op::Analog, 0},
    {"ADC1", Op::Analog, 1}, {"ADC2", Op::Analog, 2}, {"ADC3", Op::Analog, 3}, {"ADC4", Op::Analog, 4},
    {"ADC5", Op::Analog, 5}, {"ADC6", Op::Analog, 6}, {"ADC7", Op::Analog, 7}, {"PINA", Op::Pins, 0},
    {"PINB", Op::Pins, 1},   {"PINC", Op::Pins, 2},   {"PIND", Op::Pins, 3},
};

struct Comparison {
    const char* sign;
    Op op;
};
constexpr Comparison kComparisons[] = {{"=", Op::Equal},   {"<>", Op::NotEqual},  {"<", Op::Less},
                                       {">", Op::Greater}, {"<=", Op::LessEqual}, {">=", Op::GreaterEqual}};

// Recursive descent, lowest precedence first: OR, AND, NOT, comparisons, + -, * / MOD, unary minus.
class Parser {
public:
    explicit Parser(std::span<const Token> tokens) : tokens_(tokens) {}

    Compiled Run() {
        Compiled out;
        if (tokens_.empty()) {
            out.problem = "少了算式";
            return out;
        }
        ParseOr();
        // Tokens left over after a complete expression, as in "A B", are an error naming the first
        // of them.
        if (problem_.empty() && at_ < tokens_.size()) problem_ = "算式後面多了「" + tokens_[at_].text + "」";
        if (problem_.empty() && maxDepth_ > kStackDepth) problem_ = "算式太長";
        out.problem = problem_;
        if (problem_.empty()) out.expression.operations = std::move(ops_);
        return out;
    }

private:
    bool Failed() const { return !problem_.empty(); }
    bool IsWord(const char* word) const {
        return at_ < tokens_.size() && tokens_[at_].kind == TokenKind::Word && tokens_[at_].text == word;
    }
    bool IsSign(const char* sign) const {
        return at_ < tokens_.size() && tokens_[at_].kind == TokenKind::Sign && tokens_[at_].text == sign;
    }
    // Tracks the stack depth that evaluation will reach. Every op ordered up to Pins in the enum
    // pushes one value, so that order matters. Negate and Not replace the top, and every other op
    // pops two and pushes one. For A + B * C, A, B and C reach depth 3, then Multiply and Add
    // bring it back to 1.
    void Emit(Op op, std::int16_t value = 0) {
        ops_.push_back({op, value});
        const bool pushes = op <= Op::Pins;
        const bool unary = op == Op::Negate || op == Op::Not;
        if (pushes) {
            if (++depth_ > maxDepth_) maxDepth_ = depth_;
        } else if (!unary) {
            --depth_;
        }
    }

    // Each level parses its tighter operand first and then loops, so binary operators associate to
    // the left: A - B - C compiles to A B - C -.
    void ParseOr() {
        ParseAnd();
        while (!Failed() && IsWord("OR")) {
            ++at_;
            ParseAnd();
            Emit(Op::Or);
        }
    }
    void ParseAnd() {
        ParseNot();
        while (!Failed() && IsWord("AND")) {
            ++at_;
            ParseNot();
            Emit(Op::And);
        }
    }
    void ParseNot() {
        // NOT binds looser than comparisons, so NOT A = B means NOT (A = B); it may repeat, as in
        // NOT NOT A.
        if (IsWord("NOT")) {
            ++at_;
            ParseNot();
            Emit(Op::Not);
            return;
        }
        ParseComparison();
    }
    void ParseComparison() {
        ParseSum();
        // Comparisons chain left to right: 1 < 2 < 3 compares the result of 1 < 2, which is 1,
        // with 3.
        while (!Failed()) {
            const Comparison* found = nullptr;
            for (const Comparison& c : kComparisons)
                if (IsSign(c.sign)) found = &c;
            if (!found) return;
            ++at_;
            ParseSum();
            Emit(found->op);
        }
    }
    void ParseSum() {
        ParseProduct();
        while (!Failed() && (IsSign("+") || IsSign("-"))) {
            const Op op = IsSign("+") ? Op::Add : Op::Subtract;
            ++at_;
            ParseProduct();
            Emit(op);
        }
    }
    void ParseProduct() {
        ParseUnary();
        while (!Failed() && (IsSign("*") || IsSign("/") || IsWord("MOD"))) {
            const Op op = IsSign("*") ? Op::Multiply : IsSign("/") ? Op::Divide : Op::Modulo;
            ++at_;
            ParseUnary();
            Emit(op);
        }
    }
    void ParseUnary() {
        // Unary minus binds tighter than * and /, so -A * B is (-A) * B; a unary plus emits
        // nothing.
        if (IsSign("-")) {
            ++at_;
            ParseUnary();
            Emit(Op::Negate);
            return;
        }
        if (IsSign("+")) {
            ++at_;
            ParseUnary();
            return;
        }
        ParseAtom();
    }
    void ParseAtom() {
        if (at_ >= tokens_.size()) {
            problem_ = "算式不完整";
            return;
        }
        const Token& token = tokens_[at_];
        if (token.kind == TokenKind::Number) {
            ++at_;
            Emit(Op::Number, static_cast<std::int16_t>(token.number));
            return;
        }
        if (IsSign("(")) {
            ++at_;
            // Parentheses restart at the lowest precedence and emit no operation; they show only
            // in the postfix order.
            ParseOr();
            if (Failed()) return;
            if (!IsSign(")")) {
                problem_ = "少了右括號「)」";
                return;
            }
            ++at_;
            return;
        }
        // Variables are tried before the sensor names, so a token that VariableOf accepts never
        // reaches the sensor table.
        if (const auto variable = VariableOf(token)) {
            ++at_;
            Emit(Op::Variable, static_cast<std::int16_t>(*variable));
            return;
        }
        if (token.kind == TokenKind::Word) {
            for (const SensorWord& sensor : kSensorWords) {
                if (token.text == sensor.word) {
                    ++at_;
                    Emit(sensor.op, sensor.value);
                    return;
                }
            }
            problem_ = "不認識「" + token.text + "」（變量只有 A 到 Z）";
            return;
        }
        problem_ = "算式中不該有「" + token.text + "」";
    }

    std::span<const Token> tokens_;
    std::size_t at_ = 0;
    std::vector<Operation> ops_;
    std::string problem_;
    std::size_t depth_ = 0;
    std::size_t maxDepth_ = 0;
};

// Keeps the low 16 bits of a 32-bit result: 30000 + 10000 = 40000 becomes -25536.
std::int16_t Wrap(std::int32_t value) { return static_cast<std::int16_t>(value); }
std::int16_t Truth(bool value) { return value ? 1 : 0; }

}  // namespace

Compiled CompileExpression(std::span<const Token> tokens) { return Parser(tokens).Run(); }

// A lone number is returned without touching the stack. Operands are 16-bit, but arithmetic is
// done in 32 bits and then wrapped, so no intermediate result overflows.
EvalResult Evaluate(const Expression& expression, const RobotState& state, std::int16_t& out) {
    const auto& ops = expression.operations;
    if (ops.size() == 1 && ops[0].op == Op::Number) {
        out = ops[0].value;
        return EvalResult::Ok;
    }
    std::array<std::int16_t, kStackDepth> stack;
    std::size_t top = 0;  // number of values on the stack
    for (const Operation& operation : ops) {
        std::int16_t pushed;
        switch (operation.op) {
            case Op::Number:
                pushed = operation.value;
                break;
            case Op::Variable:
                pushed = state.variables[static_cast<std::size_t>(operation.value)];
                break;
            case Op::Switch:
                pushed = Truth(state.sensors.switches[static_cast<std::size_t>(operation.value)]);
                break;
            case Op::Mic:
                pushed = Truth(state.sensors.mic);
                break;
            case Op::Pcx:
                pushed = Truth(state.sensors.pcx);
                break;
            case Op::Analog:
                pushed = Wrap(state.sensors.analog[static_cast<std::size_t>(operation.value)]);
                break;
            case Op::Pins:
                pushed = state.PinLevels(operation.value);
                break;
            case Op::Negate:
                // Negating -32768 gives 32768 in 32 bits, which wraps back to -32768.
                stack[top - 1] = Wrap(-std::int32_t{stack[top - 1]});
                continue;
            case Op::Not:
                stack[top - 1] = Truth(stack[top - 1] == 0);
                continue;
            default: {
                // Pops the right operand b and writes the result over the left one, so the stack
                // shrinks by one: for 7 - 2, a is 7, b is 2, and 5 replaces the 7.
                const std::int32_t b = stack[--top];
                const std::int32_t a = stack[top - 1];
                std::int16_t& r = stack[top - 1];
                switch (operation.op) {
                    case Op::Add:
                        r = Wrap(a + b);
                        break;
                    case Op::Subtract:
                        r = Wrap(a - b);
                        break;
                    case Op::Multiply:
                        r = Wrap(a * b);
                        break;
                    case Op::Divide:
                        // Division by zero ends the evaluation with nothing written to out.
                        if (b == 0) return EvalResult::DivisionByZero;
                        // Division truncates toward zero, so -7 / 2 is -3 and -7 MOD 2 is -1;
                        // -32768 / -1 gives 32768, which wraps to -32768.
                        r = Wrap(a / b);
                        break;
                    case Op::Modulo:
                        if (b == 0) return EvalResult::DivisionByZero;
                        r = Wrap(a % b);
                        break;
                    case Op::Equal:
                        r = Truth(a == b);
                        break;
                    case Op::NotEqual:
                        r = Truth(a != b);
                        break;
                    case Op::Less:
                        r = Truth(a < b);
                        break;
                    case Op::Greater:
                        r = Truth(a > b);
                        break;
                    case Op::LessEqual:
                        r = Truth(a <= b);
                        break;
                    case Op::GreaterEqual:
                        r = Truth(a >= b);
                        break;
                    case Op::And:
                        r = Truth(a != 0 && b != 0);
                        break;
                    case Op::Or:
                        r = Truth(a != 0 || b != 0);
                        break;
                    default:
                        break;
                }
                continue;
            }
        }
        stack[top++] = pushed;
    }
    // A successfully compiled expression leaves exactly one value, its result, at the bottom of
    // the stack.
    out = stack[0];
    return EvalResult::Ok;
}

}  // namespace varnoki::sim
