/*
 * Splits one statement's text into words, numbers and signs in a single left-to-right pass, and
 * maps one-letter words to variable indices. Tokenize stops at the first thing it cannot read and
 * returns the tokens gathered so far with `problem` set, so callers must check `problem` before
 * using the tokens.
 */
#include "core/sim/tokens.h"

#include <cctype>

namespace varnoki::sim {
namespace {

// Checked after each digit, so a number is refused as soon as its running value passes this, long
// before int32 could overflow: 65536 fails at its fifth digit.
constexpr std::int32_t kLargestNumber = 65535;

// Only ASCII letters count, so a byte at or above 0x80 never starts or extends a word and falls
// through to the last branch of Tokenize.
bool IsLetter(char c) { return (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z'); }
bool IsDigit(char c) { return c >= '0' && c <= '9'; }

}  // namespace

Tokens Tokenize(std::string_view text) {
    Tokens out;
    std::size_t i = 0;
    while (i < text.size()) {
        const char c = text[i];
        if (c == ' ' || c == '\t') {
            ++i;
        } else if (IsLetter(c)) {
            std::string word;
            // A word starts with a letter but may go on with digits, so "A1" is one word; each
            // byte goes to std::toupper through unsigned char, since it needs a non-negative
            // value.
            while (i < text.size() && (IsLetter(text[i]) || IsDigit(text[i])))
                word += static_cast<char>(std::toupper(static_cast<unsigned char>(text[i++])));
            out.tokens.push_back({TokenKind::Word, std::move(word)});
        } else if (IsDigit(c)) {
            std::int32_t value = 0;
            const std::size_t start = i;
            while (i < text.size() && IsDigit(text[i])) {
                value = value * 10 + (text[i++] - '0');
                // The problem quotes the rest of the text from the number's first digit on, not
                // only the digits read so far.
                if (value > kLargestNumber) {
                    out.problem = "數字 " + std::string(text.substr(start)) + " 太大（最大 65535）";
                    return out;
                }
            }
            // The token keeps the digits as written, leading zeros included, besides their value:
            // "007" gives text "007" and number 7.
            out.tokens.push_back({TokenKind::Number, std::string(text.substr(start, i - start)), value});
        } else if (std::string_view("+-*/(),:").find(c) != std::string_view::npos) {
            out.tokens.push_back({TokenKind::Sign, std::string(1, c)});
            ++i;
        } else if (c == '<' || c == '>' || c == '=') {
            std::string sign(1, c);
            if (i + 1 < text.size()) {
                const char d = text[i + 1];
                if ((c == '<' && (d == '=' || d == '>')) || (c == '>' && d == '=')) sign += d;
            }
            // Advances by one or two, as many characters as went into the sign.
            i += sign.size();
            out.tokens.push_back({TokenKind::Sign, std::move(sign)});
        } else if (c == '"') {
            out.problem = "不能用字符串（雙引號），只能用整數";
            return out;
        } else {
            out.problem = "看不懂的符號「" + std::string(1, c) + "」";
            // A byte of a Big5 character is not a sign on its own; name the whole character.
            if (static_cast<unsigned char>(c) >= 0x80) out.problem = "只能用英文字母、數字和符號";
            return out;
        }
    }
    return out;
}

// Only a one-letter word names a variable; Tokenize has already upper-cased it, so "b" gives 1,
// while numbers and longer words give nothing.
std::optional<int> VariableOf(const Token& token) {
    if (token.kind != TokenKind::Word || token.text.size() != 1) return std::nullopt;
    return token.text[0] - 'A';
}

}  // namespace varnoki::sim
