// Records from outside (inside a document someone else wrote) and the escape of free-text fields.
// Properties: escaping then unescaping gives any text back; an escaped value written into a record
// reads back as the same text; a record that reads is written and read again without change, and
// every field read of it answers without failing.

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

#include "core/chart/record.h"
#include "core/xml/reader.h"
#include "fuzz_check.h"

using namespace varnoki;
using chart::Kind;
using varnoki::fuzz::Require;

namespace {

void ReadEveryField(const chart::Record& record) {
    record.Type();
    for (const xml::Element& child : record.Root().children) {
        record.ReadInteger(child.name, 0);
        record.ReadBoolean(child.name, false);
        chart::UnescapeValue(record.ReadText(child.name));
    }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string_view input(reinterpret_cast<const char*>(data), size);

    const std::string escaped = chart::EscapeValue(input);
    Require(chart::UnescapeValue(escaped) == input, "UnescapeValue(EscapeValue(text)) == text", escaped);
    Require(escaped.find_first_of("<>\"'") == std::string::npos, "an escaped value holds no markup", escaped);

    // The expression block keeps its command escaped, as the dialog writes it. The reader drops white
    // space at the start of a text and keeps a run of blanks as one, so only text without either
    // comes back exactly; any text comes back the same the second time.
    const auto readBack = [](const std::string& value) {
        const std::string written = chart::WriteRecord(Kind::Expression, {{"command", value}});
        try {
            return chart::Record::Parse(written).ReadText("command");
        } catch (const xml::ParseError& error) {
            Require(false, "a record with an escaped value parses", written + "\n" + error.what());
            return std::string();
        }
    };
    const std::string once = readBack(escaped);
    if (input.find("  ") == std::string_view::npos && input.find_first_of(" \t\r\n") != 0) {
        Require(chart::UnescapeValue(once) == input, "an escaped command reads back", once);
    }
    Require(readBack(once) == once, "a command read back reads back the same", once);

    chart::Record record = chart::Record::Parse("<x/>");
    try {
        record = chart::Record::Parse(input);
    } catch (const xml::ParseError&) {
        return 0;
    }
    ReadEveryField(record);
    const std::string text = chart::WriteRecordElement(record.Root());
    try {
        const chart::Record again = chart::Record::Parse(text);
        ReadEveryField(again);
        Require(chart::WriteRecordElement(again.Root()) == text, "writing a record read back is stable", text);
    } catch (const xml::ParseError& error) {
        Require(false, "a written record parses", text + "\n" + error.what());
    }
    return 0;
}
