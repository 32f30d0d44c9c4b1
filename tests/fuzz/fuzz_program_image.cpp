// Program text from outside (a .txt file, the text pane as edited by hand). Property: every line
// either is dropped with the reason the line check gives, or comes back from the image: reading the
// image's records from its own bytes gives exactly the accepted lines, in order, with their line
// numbers, statements and running addresses, then the end marker and nothing after it.

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "core/download/program_image.h"
#include "fuzz_check.h"

using namespace varnoki::download;
using varnoki::fuzz::Require;

namespace {

struct ParsedRecord {
    std::uint16_t address = 0;
    std::uint16_t number = 0;
    std::string statement;
};

// Reads the records the way the board would: a record starts with 00, its statement is a quoted
// string whose inner quotes are doubled, and 00 00 00 ends the image.
std::vector<ParsedRecord> ParseImage(const QByteArray& image) {
    std::vector<ParsedRecord> records;
    const auto byte = [&image](qsizetype at) { return static_cast<std::uint8_t>(image.at(at)); };
    qsizetype at = 0;
    for (;;) {
        Require(at + 3 <= image.size(), "the image ends with the end marker");
        if (byte(at) == 0 && byte(at + 1) == 0 && byte(at + 2) == 0) {
            Require(at + 3 == image.size(), "nothing follows the end marker");
            return records;
        }
        Require(at + 8 <= image.size() && byte(at) == 0 && byte(at + 5) == 0x93 && byte(at + 6) == '"',
                "a record starts 00, address, number, 93 and a quote");
        ParsedRecord record;
        record.address = static_cast<std::uint16_t>(byte(at + 1) | byte(at + 2) << 8);
        record.number = static_cast<std::uint16_t>(byte(at + 3) | byte(at + 4) << 8);
        qsizetype end = at + 7;
        for (;; ++end) {
            Require(end < image.size(), "a statement ends with its closing quote");
            if (byte(end) != '"') continue;
            if (end + 1 < image.size() && byte(end + 1) == '"') {
                ++end;
                continue;
            }
            break;
        }
        record.statement = image.mid(at + 6, end - at - 5).toStdString();
        records.push_back(record);
        at = end + 1;
    }
}

std::vector<std::string> Lines(std::string_view text) {
    std::vector<std::string> lines;
    std::size_t start = 0;
    for (std::size_t i = 0; i <= text.size(); ++i) {
        if (i == text.size() || text[i] == '\n') {
            lines.emplace_back(text.substr(start, i - start));
            start = i + 1;
        }
    }
    return lines;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::vector<std::string> lines = Lines(std::string_view(reinterpret_cast<const char*>(data), size));
    const ProgramImage image = BuildImage(lines);
    const std::vector<ParsedRecord> records = ParseImage(image.bytes);

    std::size_t record = 0;
    std::size_t dropped = 0;
    std::uint16_t address = kFirstRecordAddress;
    for (std::size_t i = 0; i < lines.size(); ++i) {
        const LineCheck check = CheckLine(lines[i]);
        if (check != LineCheck::Accepted) {
            Require(dropped < image.dropped.size() && image.dropped[dropped].lineNumber == int(i + 1) &&
                        image.dropped[dropped].reason == check && image.dropped[dropped].text == lines[i],
                    "a refused line is listed as dropped with its reason", lines[i]);
            ++dropped;
            continue;
        }
        Require(record < records.size(), "every accepted line has its record", lines[i]);
        const SplitResult split = SplitLine(lines[i]);
        const ParsedRecord& parsed = records[record++];
        Require(split.statement.size() <= kMaxStatementLength, "a statement fits a record", lines[i]);
        Require(parsed.statement == split.statement, "the record holds the line's statement", lines[i]);
        Require(parsed.number == static_cast<std::uint16_t>(split.number), "the record holds the line number",
                lines[i]);
        address = static_cast<std::uint16_t>(address + split.statement.size() + 2);
        Require(parsed.address == address, "the running address steps by the statement length plus two", lines[i]);
    }
    Require(record == records.size(), "the image holds no record of its own");
    Require(dropped == image.dropped.size(), "no accepted line is listed as dropped");
    return 0;
}
