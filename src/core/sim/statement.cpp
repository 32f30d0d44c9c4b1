/*
 * Turns one statement's text into a Statement. PLAY and unresolved jump names are checked on the
 * raw text; everything else is tokenized, an optional LET dropped, and the first word sent to an
 * assignment, the keyword table or a dedicated parser. Every error comes back as an Unknown
 * statement with a UTF-8 message instead of failing the load, so the line stays in the program and
 * its problem shows when it runs.
 */
#include "core/sim/statement.h"

#include <cctype>
#include <span>

#include "core/sim/tune_playback.h"
#include "core/text/big5.h"

namespace varnoki::sim {
namespace {

// Only spaces and tabs count as blanks.
std::string_view Trimmed(std::string_view text) {
    while (!text.empty() && (text.front() == ' ' || text.front() == '\t')) text.remove_prefix(1);
    while (!text.empty() && (text.back() == ' ' || text.back() == '\t')) text.remove_suffix(1);
    return text;
}

// Bytes go through unsigned char so that a Big5 byte never reaches toupper as a negative value.
std::string Upper(std::string_view text) {
    std::string out(text);
    for (char& c : out) c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
    return out;
}

// The statement's own bytes are Big5; messages are UTF-8.
std::string Shown(std::string_view big5) { return text::Big5ToUnicode(text::Big5View(big5)).toStdString(); }

Statement Unknown(std::string problem) {
    Statement s;
    s.kind = StatementKind::Unknown;
    s.problem = std::move(problem);
    return s;
}

// which holds a Direction for the motion words and -1 otherwise; arguments is the exact count
// WithArguments demands.
struct Keyword {
    const char* word;
    StatementKind kind;
    int which;
    std::size_t arguments;
};

// Looked up by whole-word equality, so FD never matches FDX; SERVOE takes five positions and a
// speed.
constexpr Keyword kKeywords[] = {
    {"FDX", StatementKind::Drive, int(Direction::Forward), 0},
    {"BKX", StatementKind::Drive, int(Direction::Backward), 0},
    {"LTX", StatementKind::Drive, int(Direction::Left), 0},
    {"RTX", StatementKind::Drive, int(Direction::Right), 0},
    {"FD", StatementKind::DriveFor, int(Direction::Forward), 1},
    {"BK", StatementKind::DriveFor, int(Direction::Backward), 1},
    {"LT", StatementKind::DriveFor, int(Direction::Left), 1},
    {"RT", StatementKind::DriveFor, int(Direction::Right), 1},
    {"STX", StatementKind::Stop, -1, 0},
    {"MOTOR", StatementKind::Motor, -1, 2},
    {"WAIT", StatementKind::Wait, -1, 1},
    {"KEY", StatementKind::Key, -1, 1},
    {"LED", StatementKind::Led, -1, 1},
    {"SERVOE", StatementKind::Servo, -1, 6},
    {"VOICEX", StatementKind::Voice, -1, 1},
    {"RETURN", StatementKind::Return, -1, 0},
    {"END", StatementKind::End, -1, 0},
};

// Splits at the commas outside parentheses and compiles each part.
Statement WithArguments(Statement s, std::span<const Token> tokens, std::size_t count, const std::string& word) {
    // A comma inside parentheses never splits. No tokens give no parts, so a word that takes no
    // arguments passes only with nothing after it.
    std::vector<std::span<const Token>> parts;
    if (!tokens.empty()) {
        int depth = 0;
        std::size_t start = 0;
        for (std::size_t i = 0; i < tokens.size(); ++i) {
            const Token& t = tokens[i];
            if (t.kind != TokenKind::Sign) continue;
            if (t.text == "(") ++depth;
            if (t.text == ")") --depth;
            if (t.text == "," && depth == 0) {
                parts.push_back(tokens.subspan(start, i - start));
                start = i + 1;
            }
        }
        parts.push_back(tokens.subspan(start));
    }
    // Too many or too few parts both make the line Unknown.
    if (parts.size() != count) {
        return Unknown(word + (count == 0 ? " 後面不該有東西" : " 要有 " + std::to_string(count) + " 個數值"));
    }
    for (std::span<const Token> part : parts) {
        Compiled compiled = CompileExpression(part);
        // The first argument that fails to compile makes the whole statement Unknown.
        if (!compiled.problem.empty()) return Unknown(word + "：" + compiled.problem);
        s.arguments.push_back(std::move(compiled.expression));
    }
    return s;
}

// A jump whose name no definition answered still holds "label: name" or "sub: name".
std::string UnresolvedName(std::string_view rest) {
    // The prefix may sit anywhere in the rest: `GOTO label: loop` gives 找不到標號「loop」, with the name
    // converted from Big5.
    for (std::string_view prefix : {std::string_view("label:"), std::string_view("sub:")}) {
        const std::size_t at = rest.find(prefix);
        if (at == std::string_view::npos) continue;
        const std::string name = Shown(Trimmed(rest.substr(at + prefix.size())));
        return prefix == "label:" ? "找不到標號「" + name + "」" : "找不到子程序「" + name + "」";
    }
    return {};
}

// Exactly one number token is accepted; it becomes a line index only when the program loads.
Statement Jump(StatementKind kind, std::span<const Token> tokens, const std::string& word) {
    if (tokens.size() != 1 || tokens[0].kind != TokenKind::Number) return Unknown(word + " 後面要是一個行號");
    Statement s;
    s.kind = kind;
    s.target = tokens[0].number;
    return s;
}

std::optional<std::size_t> FindWord(std::span<const Token> tokens, const char* word) {
    for (std::size_t i = 0; i < tokens.size(); ++i)
        if (tokens[i].kind == TokenKind::Word && tokens[i].text == word) return i;
    return std::nullopt;
}

// The jump after THEN is checked first; the condition is everything before THEN and becomes
// argument 0, which Execute tests for nonzero.
Statement ParseIf(std::span<const Token> tokens) {
    const auto then = FindWord(tokens, "THEN");
    if (!then) return Unknown("IF 少了 THEN");
    Statement s = Jump(StatementKind::If, tokens.subspan(*then + 1), "THEN");
    if (s.kind == StatementKind::Unknown) return s;
    Compiled condition = CompileExpression(tokens.first(*then));
    if (!condition.problem.empty()) return Unknown("IF 的條件：" + condition.problem);
    s.arguments.push_back(std::move(condition.expression));
    return s;
}

// Requires a variable, '=' and TO; the start is the tokens between '=' and TO, the end those after
// TO, giving the two arguments Execute's FOR reads.
Statement ParseFor(std::span<const Token> tokens) {
    const auto to = FindWord(tokens, "TO");
    if (tokens.size() < 2 || !VariableOf(tokens[0]) || tokens[1].kind != TokenKind::Sign || tokens[1].text != "=" ||
        !to)
        return Unknown("FOR 要寫成 FOR 變量=起點 TO 終點");
    Statement s;
    s.kind = StatementKind::For;
    s.which = *VariableOf(tokens[0]);
    for (std::span<const Token> part : {tokens.subspan(2, *to - 2), tokens.subspan(*to + 1)}) {
        Compiled compiled = CompileExpression(part);
        if (!compiled.problem.empty()) return Unknown("FOR：" + compiled.problem);
        s.arguments.push_back(std::move(compiled.expression));
    }
    return s;
}

Statement ParseNext(std::span<const Token> tokens) {
    Statement s;
    s.kind = StatementKind::Next;
    // A bare NEXT keeps the default which; Execute matches a negative which against the innermost
    // loop.
    if (tokens.empty()) return s;
    if (tokens.size() != 1 || !VariableOf(tokens[0])) return Unknown("NEXT 後面要是一個變量 A 到 Z");
    s.which = *VariableOf(tokens[0]);
    return s;
}

// Called only after ParseStatement has seen a variable followed by '='.
Statement ParseAssignment(std::span<const Token> tokens) {
    Statement s;
    s.kind = StatementKind::Assign;
    s.which = *VariableOf(tokens[0]);
    Compiled value = CompileExpression(tokens.subspan(2));
    if (!value.problem.empty()) return Unknown("指定 " + tokens[0].text + "：" + value.problem);
    s.arguments.push_back(std::move(value.expression));
    return s;
}

// DDRA ... DDRD and PORTA ... PORTD.
Statement ParsePortWord(const std::string& word, std::span<const Token> rest, std::string_view prefix,
                        StatementKind kind) {
    // The word must be the prefix plus one letter: DDRB gives port 1, while DDRE and DDRAB are
    // rejected.
    const char letter = word.size() == prefix.size() + 1 ? word.back() : '?';
    if (letter < 'A' || letter > 'D') return Unknown("沒有「" + word + "」，端口只有 A 到 D");
    Statement s;
    s.kind = kind;
    s.which = letter - 'A';
    return WithArguments(std::move(s), rest, 1, word);
}

bool IsSign(const Token& token, const char* sign) { return token.kind == TokenKind::Sign && token.text == sign; }

}  // namespace

Statement ParseStatement(std::string_view statement) {
    const std::string_view text = Trimmed(statement);
    // An empty statement and the word VARNOKI give a default-built Statement.
    if (text.empty() || text == "VARNOKI") return {};

    // The first word is read from the raw text as letters only and upper-cased, to route PLAY and
    // jumps before tokenizing.
    std::size_t wordEnd = 0;
    while (wordEnd < text.size() && std::isalpha(static_cast<unsigned char>(text[wordEnd]))) ++wordEnd;
    const std::string first = Upper(text.substr(0, wordEnd));
    const std::string_view rest = Trimmed(text.substr(wordEnd));

    // The tune is only checked here, with range 0; its text is kept and read again when PLAY runs,
    // with the KEY in force then.
    if (first == "PLAY") {
        const Tune tune = ReadTune(rest, 0);
        if (!tune.problem.empty()) return Unknown("PLAY：" + tune.problem);
        Statement s;
        s.kind = StatementKind::Play;
        s.text = std::string(rest);
        return s;
    }
    // A jump still holding a label or subroutine name is reported by that name rather than by
    // Jump's line-number message.
    if (first == "GOTO" || first == "GOSUB" || first == "IF") {
        if (std::string name = UnresolvedName(rest); !name.empty()) return Unknown(std::move(name));
    }

    const Tokens tokens = Tokenize(text);
    if (!tokens.problem.empty()) return Unknown(tokens.problem);
    std::span<const Token> all(tokens.tokens);
    if (!all.empty() && all[0].kind == TokenKind::Word && all[0].text == "LET") all = all.subspan(1);
    if (all.empty() || all[0].kind != TokenKind::Word) return Unknown("不是語句");
    const std::string& word = all[0].text;
    const std::span<const Token> args = all.subspan(1);

    // Checked before the keyword table, so a variable followed by '=' is always an assignment.
    if (all.size() >= 2 && VariableOf(all[0]) && IsSign(all[1], "=")) return ParseAssignment(all);
    for (const Keyword& keyword : kKeywords) {
        if (word != keyword.word) continue;
        Statement s;
        s.kind = keyword.kind;
        s.which = keyword.which;
        return WithArguments(std::move(s), args, keyword.arguments, word);
    }
    if (word == "GOTO") return Jump(StatementKind::Goto, args, word);
    if (word == "GOSUB") return Jump(StatementKind::Gosub, args, word);
    if (word == "IF") return ParseIf(args);
    if (word == "FOR") return ParseFor(args);
    if (word == "NEXT") return ParseNext(args);
    // Port words come last, after every exact keyword has been tried.
    if (word.starts_with("DDR")) return ParsePortWord(word, args, "DDR", StatementKind::Ddr);
    if (word.starts_with("PORT")) return ParsePortWord(word, args, "PORT", StatementKind::PortOut);
    return Unknown("不認識的語句");
}

}  // namespace varnoki::sim
