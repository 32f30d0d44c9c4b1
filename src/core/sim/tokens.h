#pragma once

// The words, numbers and signs of one statement. Words are read without regard to letter case and
// kept in capitals; a text that holds something no statement can hold gives a problem instead.

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace varnoki::sim {

enum class TokenKind { Word, Number, Sign };

struct Token {
    TokenKind kind;
    std::string text;         // a word in capitals, or the sign ("<=", "<>", ...)
    std::int32_t number = 0;  // 0 ... 65535
};

struct Tokens {
    std::vector<Token> tokens;
    std::string problem;  // UTF-8; empty when the text could be read
};

Tokens Tokenize(std::string_view text);

// The variable a word names: 0 for A ... 25 for Z; nothing for any other word.
std::optional<int> VariableOf(const Token& token);

}  // namespace varnoki::sim
