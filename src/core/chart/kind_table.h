#pragma once

// What each block kind is: its record fields in record order with their read rules and defaults,
// and how its block's display text is made. The record writer, the statement generator, the chart
// check, the document reader and the parameter dialogs all read this one table.

#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <variant>
#include <vector>

#include "core/chart/record.h"

namespace varnoki::chart {

enum class ReadRule {
    Integer,      // decimal; missing or not a number reads -1
    Switch,       // "-1" or "0"; missing or empty reads true
    Text,         // as typed; missing reads empty
    EscapedText,  // through EscapeValue / UnescapeValue; missing reads empty
};

struct FieldEntry {
    std::string_view name;
    ReadRule rule;
    std::string_view defaultValue;  // record text of a new block
};

// Which display text a block shows once its record has been read or edited.
enum class DisplayRule {
    Caption,    // always its caption at 32 pixels
    Named,      // prefix and the shown field, or the caption at 32 pixels when that is empty
    VoiceWord,  // prefix and the phrase's word; an empty word changes nothing
};

struct KindTableRow {
    int kind;
    std::span<const FieldEntry> fields;
    DisplayRule display;
    std::string_view displayPrefix;  // UTF-8
    std::string_view shownField;     // the field a Named or VoiceWord kind shows

    // nullptr when the kind has no such field.
    const FieldEntry* Field(std::string_view name) const;
    // Kinds 14 and 24 have no fields: their record is never read for anything.
    bool HasFields() const { return !fields.empty(); }
    // The kinds whose text may change after an edit lay the chain out again afterwards.
    bool ChangesDisplay() const { return display != DisplayRule::Caption; }
};

// The entry of one of the 24 kinds; nullptr for 7, 8 and numbers outside 1..26.
const KindTableRow* FindKindRow(int kind);

// One field's value as its read rule gives it: Integer → int, Switch → bool, the texts → the text
// as typed (an escaped field unescaped).
using FieldValue = std::variant<int, bool, std::string>;

FieldValue ReadField(const Record& record, const FieldEntry& field);
// Every field of the kind, in record order.
std::vector<FieldValue> ReadFields(const KindTableRow& kindRow, const Record& record);
// The record text holding `values` (one per field, in record order, each of its rule's type):
// integers in decimal, switches "-1" or "0", escaped texts through EscapeValue.
std::string WriteFields(const KindTableRow& kindRow, const std::vector<FieldValue>& values);

// What a block shows after its record was read or edited.
struct DisplayText {
    std::string text;  // Big5
    int height;
};

// The display text of a block of `kind` whose shown value is `shownText` (Big5; the field as typed,
// or the voice phrase's word). nullopt when the block keeps the text and height it has.
std::optional<DisplayText> DisplayTextOf(int kind, std::string_view shownText);

}  // namespace varnoki::chart
