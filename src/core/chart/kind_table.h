#pragma once

// What each block kind is, one row per kind: its palette item (caption, group and place, picture),
// its record fields in record order with their read rules and defaults, how its block's display text
// is made, and what it does to the order in which the board runs the blocks. The palette, insertion,
// the record writer, the statement generator, the chart check, the document reader and the parameter
// dialogs all read this one table.

#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <variant>
#include <vector>

#include "core/chart/flow_object.h"
#include "core/chart/kind.h"
#include "core/chart/record.h"
#include "core/text/big5.h"

namespace varnoki::chart {

inline constexpr int kStartShapeCode = 512;
inline constexpr int kEndShapeCode = 513;
inline constexpr int kSpotShapeCode = 514;

inline constexpr int kBlockHeight = 32;
inline constexpr int kNamedBlockHeight = 40;

// The palette groups by index, top to bottom; the reserved kinds 7 and 8 belong to none.
inline constexpr int kActionGroup = 0;
inline constexpr int kSensorGroup = 1;
inline constexpr int kControlGroup = 2;
inline constexpr int kProgramGroup = 3;
inline constexpr int kNoGroup = -1;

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

// What a kind's statement does to the order in which the board runs the statements.
enum class Role {
    Plain,            // runs and goes on to the next block
    LoopHead,         // FOR on the variable in "var"
    LoopTail,         // NEXT on the variable in "var": back to its head's next block, or on
    Label,            // defines the label in "label"
    Jump,             // goes to the label in "label" and never on
    ConditionalJump,  // goes to the label in "label" or on
    End,              // the program stops
    SubroutineStart,  // defines the subroutine in "sub"
    SubroutineEnd,    // back to the block after the call, never on
    Call,             // runs the subroutine in "sub", then goes on
    Expression,       // one statement as typed in "command": it may define or name anything
};

struct KindRow {
    Kind kind;                 // for 7 and 8 a number without a name
    text::Big5String caption;  // the palette item's caption and the text of a new block
    int group;                 // palette group index, kNoGroup for the reserved kinds 7 and 8
    int order;                 // 1-based place inside the group, 0 for the reserved kinds
    int palettePicture;        // index into the palette's picture list
    int shapeCode;             // 576 + kind; 0 for the reserved kinds
    int chartPicture;          // kind - 1
    std::span<const FieldEntry> fields;
    DisplayRule display;
    text::Big5String displayPrefix;
    std::string_view shownField;  // the field a Named or VoiceWord kind shows
    Role role;

    int Number() const { return static_cast<int>(kind); }
    bool reserved() const { return group == kNoGroup; }
    // nullptr when the kind has no such field.
    const FieldEntry* Field(std::string_view name) const;
    // Kinds 14 and 24 have no fields: their record is never read for anything.
    bool HasFields() const { return !fields.empty(); }
    // The kinds whose text may change after an edit lay the chain out again afterwards.
    bool ChangesDisplay() const { return display != DisplayRule::Caption; }
};

// All 26 rows by number (entry i is kind i + 1), the reserved 7 and 8 included: their palette items
// exist but are never shown, and no block, record, statement or dialog exists for them.
std::span<const KindRow> KindRows();
// The row of one of the 24 kinds; nullptr for the reserved 7 and 8.
const KindRow* FindKind(Kind kind);
const KindRow& RowOf(Kind kind);
// True for the 24 kinds that can be placed on a chart.
inline bool IsRealKind(Kind kind) { return FindKind(kind) != nullptr; }

// The kind a stored number names. A number that names no block a chart can hold (the reserved 7
// and 8, anything outside 1..26) gives nothing: whoever reads it skips it or refuses it.
std::optional<Kind> KindFromNumber(int number);

// A block's shape code (576 + kind), the tag its flow object carries.
int ShapeCodeOf(Kind kind);
// The kind of a block by its shape code; nothing for the terminals, the insertion points and any
// code that is no block's.
std::optional<Kind> KindOfShape(int shapeCode);
// The kind of a block's flow object; nothing for any other object.
inline std::optional<Kind> KindOf(const FlowObject& object) { return KindOfShape(object.tag); }

// The variable or port letter a field's value names on the board: the character 65 + value,
// unchecked, so a missing field (-1) gives "@"; values far outside wrap around within the byte.
inline char VariableLetter(int value) {
    return static_cast<char>(static_cast<unsigned char>(65 + static_cast<long long>(value)));
}

// One field's value as its read rule gives it: Integer → int, Switch → bool, the texts → the text
// as typed (an escaped field unescaped).
using FieldValue = std::variant<int, bool, std::string>;

FieldValue ReadField(const Record& record, const FieldEntry& field);
// Every field of the kind, in record order.
std::vector<FieldValue> ReadFields(const KindRow& kindRow, const Record& record);
// The record text holding `values` (one per field, in record order, each of its rule's type):
// integers in decimal, switches "-1" or "0", escaped texts through EscapeValue.
std::string WriteFields(const KindRow& kindRow, const std::vector<FieldValue>& values);

// What a block shows after its record was read or edited.
struct DisplayText {
    std::string text;  // Big5
    int height;
};

// The display text of a block of `kind` whose shown value is `shownText` (Big5; the field as typed,
// or the voice phrase's word). nullopt when the block keeps the text and height it has.
std::optional<DisplayText> DisplayTextOf(Kind kind, std::string_view shownText);

// The shown value of a block of `kind` as its record holds it, for DisplayTextOf: the shown field
// read by its rule (so an escaped one unescaped); for a voice block the phrase's word from
// `voiceWords`, or the index in decimal when outside the list. Empty, with the record not read, for
// the kinds whose display never changes. Raises xml::ParseError when the record cannot be read.
std::string ShownTextOf(Kind kind, std::string_view recordText, const std::vector<std::string>& voiceWords);

}  // namespace varnoki::chart
