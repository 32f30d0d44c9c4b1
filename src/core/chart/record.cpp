/*
 * Reads and writes block parameter records, the CtrlNode XML text a block carries.
 * BuildDefaultRecord and WriteRecord build that text from a kind number and ordered name/value
 * fields. Record keeps only the parsed root and reads its type attribute and its integer, boolean
 * and text children. Type and ReadInteger share one integer parser, SplitInteger then from_chars,
 * which gives -1 for any bad value. EscapeValue and UnescapeValue are a pair for free-text fields:
 * escaping writes the five XML special characters as named references and each byte from 0x80 up
 * as a hex reference, and unescaping reads these back.
 */
#include "core/chart/record.h"

#include <charconv>
#include <limits>

#include "core/chart/kind_table.h"
#include "core/error.h"
#include "core/text/hex_digit.h"
#include "core/xml/reader.h"
#include "core/xml/writer.h"

namespace varnoki::chart {

namespace {

constexpr std::string_view kRecordRootName = "CtrlNode";

// Only the space character counts as a blank, so a tab or line break around a number makes it
// invalid.
bool IsSpace(char c) { return c == ' '; }

// A valid integer is an optional sign followed by decimal digits, with nothing else but blanks
// around it. `digits` receives the digits alone.
bool SplitInteger(std::string_view text, bool& negative, std::string_view& digits) {
    while (!text.empty() && IsSpace(text.front())) text.remove_prefix(1);
    while (!text.empty() && IsSpace(text.back())) text.remove_suffix(1);
    negative = !text.empty() && text.front() == '-';
    if (!text.empty() && (text.front() == '-' || text.front() == '+')) text.remove_prefix(1);
    // Blank-only text, or a sign with no digits ("-", " + "), is not an integer.
    if (text.empty()) return false;
    for (char c : text) {
        if (c < '0' || c > '9') return false;
    }
    digits = text;
    return true;
}

// The integer value of a record text, -1 when it is not a valid integer or does not fit an int.
int ParseInteger(std::string_view text) {
    bool negative = false;
    std::string_view digits;
    if (!SplitInteger(text, negative, digits)) return -1;
    // Digits too long even for long long make from_chars report out of range, which the next check
    // turns into -1. "2147483648" parses but exceeds int and gives -1, while "-2147483648" negates
    // to exactly the int minimum and is kept. A stored "-1" reads the same as invalid text.
    long long magnitude = 0;
    const auto [end, error] = std::from_chars(digits.data(), digits.data() + digits.size(), magnitude);
    if (error != std::errc() || end != digits.data() + digits.size()) return -1;
    const long long value = negative ? -magnitude : magnitude;
    if (value < std::numeric_limits<int>::min() || value > std::numeric_limits<int>::max()) return -1;
    return static_cast<int>(value);
}

// The byte a reference starting at text[0] == '&' stands for, and its length; 0 when none.
std::size_t MatchReference(std::string_view text, char& byte) {
    // Named references are matched with xml::NamesEqual, the same comparison ReadBoolean uses for
    // "True".
    static constexpr std::pair<std::string_view, char> kNamed[] = {
        {"&amp;", '&'}, {"&lt;", '<'}, {"&gt;", '>'}, {"&apos;", '\''}, {"&quot;", '"'}};
    for (const auto& [name, value] : kNamed) {
        if (xml::NamesEqual(text.substr(0, name.size()), name)) {
            byte = value;
            return name.size();
        }
    }
    if (!text.starts_with("&#")) return 0;
    const bool hex = text.size() > 2 && (text[2] == 'x' || text[2] == 'X');
    const int base = hex ? 16 : 10;
    std::size_t at = hex ? 3 : 2;
    const std::size_t digitsStart = at;
    // Anything above a byte is left as written, so the value needs no more than a few digits.
    int value = 0;
    for (; at < text.size(); ++at) {
        // HexDigit also serves the decimal form; a digit not below the base ends the run, so
        // "&#1a;" stops at 'a' and, lacking ';' there, is no reference.
        const int digit = text::HexDigit(text[at]);
        if (digit < 0 || digit >= base) break;
        // Once the value passes 255 it stops growing, so long digit runs cannot overflow int. For
        // "&#99999;" it goes 9, 99, 999 and stays 999, which the range check then rejects.
        value = value > 255 ? value : value * base + digit;
    }
    // At least one digit and a ';' right after the last one are required, so "&#65" and "&#x;" are
    // left as written.
    if (at == digitsStart || at >= text.size() || text[at] != ';') return 0;
    if (value <= 0 || value > 255) return 0;
    byte = static_cast<char>(value);
    // The length counts through the ';': "&#x41;" ends its digits at 5 and returns 6 with byte
    // 'A'.
    return at + 1;
}

}  // namespace

std::string BuildDefaultRecord(Kind kind) {
    const KindRow* kindRow = FindKind(kind);
    // FindKind gives null for a number with no row, and the error message names that number.
    if (kindRow == nullptr) throw Error("沒有第 " + std::to_string(NumberOf(kind)) + " 種模塊");
    RecordFields fields;
    // Children follow the order of the kind's field table, each holding that field's default
    // value.
    for (const FieldEntry& field : kindRow->fields) fields.emplace_back(field.name, field.defaultValue);
    return WriteRecord(kind, fields);
}

std::string WriteRecord(Kind kind, const RecordFields& fields) {
    xml::Element root;
    root.name = kRecordRootName;
    root.AddAttribute("type", IntegerText(NumberOf(kind)));
    for (const auto& [name, value] : fields) root.AddChild(name, value);
    return WriteRecordElement(root);
}

std::string WriteRecordElement(const xml::Element& root) {
    // The declaration and CR LF come first in every case, even when no element follows.
    std::string out(xml::kDefaultDeclaration);
    out += "\r\n";
    // A record read from empty text has a root without a name; written as "</>" it would not read
    // again, so it is written as the declaration alone, as a document without a root is.
    if (!root.name.empty()) xml::WriteElement(root, 0, out);
    return out;
}

Record Record::Parse(std::string_view text) { return Record(xml::ParseDocument(text).root); }

int Record::Type() const {
    const std::string* type = root_.FindAttribute("type");
    // A missing attribute gives -1, the same as an attribute that is not an integer.
    return type == nullptr ? -1 : ParseInteger(*type);
}

int Record::ReadInteger(std::string_view name, int fallback) const {
    const xml::Element* child = root_.FindChild(name);
    // Only an absent child yields the fallback; a present but empty child parses as invalid and
    // yields -1.
    return child == nullptr ? fallback : ParseInteger(child->text);
}

bool Record::ReadBoolean(std::string_view name, bool fallback) const {
    const xml::Element* child = root_.FindChild(name);
    if (child == nullptr || child->text.empty()) return fallback;
    bool negative = false;
    std::string_view digits;
    // Numeric text is true when any digit is non-zero: "000" is false and " -1 " is true. Only
    // text that is not a number is compared with "True".
    if (SplitInteger(child->text, negative, digits)) return digits.find_first_not_of('0') != std::string_view::npos;
    return xml::NamesEqual(child->text, "True");
}

std::string Record::ReadText(std::string_view name, std::string_view fallback) const {
    const xml::Element* child = root_.FindChild(name);
    // The child's text is returned as the reader gave it; nothing here applies UnescapeValue.
    return child == nullptr ? std::string(fallback) : child->text;
}

std::string IntegerText(int value) { return std::to_string(value); }

std::string EscapeValue(std::string_view text) {
    static constexpr char kHex[] = "0123456789ABCDEF";
    std::string out;
    out.reserve(text.size());
    for (char c : text) {
        // The unsigned copy is what makes the 0x80 test work where char is signed.
        const auto byte = static_cast<unsigned char>(c);
        switch (c) {
            case '"':
                out += "&quot;";
                break;
            case '&':
                out += "&amp;";
                break;
            case '\'':
                out += "&apos;";
                break;
            case '<':
                out += "&lt;";
                break;
            case '>':
                out += "&gt;";
                break;
            default:
                // Each high byte becomes two uppercase hex digits, 0xA4 as "&#xA4;". Bytes below
                // 0x80 other than the five specials, control characters included, pass through
                // unchanged.
                if (byte >= 0x80) {
                    out += "&#x";
                    out += kHex[byte >> 4];
                    out += kHex[byte & 0x0F];
                    out += ';';
                } else {
                    out += c;
                }
        }
    }
    return out;
}

std::string UnescapeValue(std::string_view text) {
    std::string out;
    out.reserve(text.size());
    for (std::size_t at = 0; at < text.size();) {
        char byte = 0;
        // Only an '&' tries a match. One that starts no known reference is copied as one byte, and
        // scanning resumes at the next character.
        const std::size_t length = text[at] == '&' ? MatchReference(text.substr(at), byte) : 0;
        if (length == 0) {
            out += text[at++];
        } else {
            out += byte;
            at += length;
        }
    }
    return out;
}

}  // namespace varnoki::chart
