/*
 * Wraps a statement in double quotes with each inner quote doubled, and takes a quoted line back
 * to its statement by undoing that doubling.
 */
#include "core/codegen/statement_line.h"

namespace varnoki::codegen {

std::string QuoteStatement(std::string_view statement) {
    std::string line;
    line.reserve(statement.size() + 2);
    line += '"';
    for (char c : statement) {
        if (c == '"') line += '"';
        line += c;
    }
    line += '"';
    return line;
}

std::string UnquoteLine(std::string_view line) {
    if (line.empty() || line.front() != '"') return std::string(line);
    std::string content;
    for (std::size_t i = 1; i < line.size(); ++i) {
        if (line[i] != '"') {
            content += line[i];
        } else if (i + 1 < line.size() && line[i + 1] == '"') {
            content += '"';
            ++i;
        } else {
            // A lone quote closes the content, so any bytes after it are dropped.
            break;
        }
    }
    // For `""`, content stays empty, so the line itself comes back.
    return content.empty() ? std::string(line) : content;
}

}  // namespace varnoki::codegen
