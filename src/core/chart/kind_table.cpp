/*
 * Builds the table of block kinds once, on first use, from rows written here in UTF-8, turning
 * captions and display prefixes into Big5 and deriving each row's shape code and chart picture
 * from its kind number. Every lookup indexes that table by kind number minus one, and only
 * KindFromNumber and FindKind check the number first. ReadField, ReadFields and WriteFields
 * convert between a record and typed values by each field's read rule, in the row's field order.
 * DisplayTextOf and ShownTextOf work together: ShownTextOf pulls the shown value out of a record,
 * and DisplayTextOf turns it into the block's text and height.
 */
#include "core/chart/kind_table.h"

#include <array>

#include "core/error.h"
#include "core/text/big5.h"

namespace varnoki::chart {
namespace {

using enum ReadRule;

// Field arrays list fields in record order, each with its read rule and the record text a new
// block starts with; this one is shared by the Drive and Turn rows.
constexpr FieldEntry kDrive[] = {{"mode", Integer, "0"}, {"wait", Integer, "0"}};
constexpr FieldEntry kMotors[] = {{"motorL", Integer, "0"}, {"motorR", Integer, "0"}};
constexpr FieldEntry kStop[] = {{"mode", Integer, "0"}};
constexpr FieldEntry kDelay[] = {{"wait", Integer, "0"}};
// The Switch rule makes "keycmd" read as a bool, so WriteFields expects a bool in its place.
constexpr FieldEntry kMelody[] = {{"key", Integer, "0"}, {"keycmd", Switch, "0"}, {"content", Text, ""}};
constexpr FieldEntry kLoopHead[] = {{"times", Integer, "1"}, {"var", Integer, "0"}};
constexpr FieldEntry kLoopTail[] = {{"var", Integer, "0"}};
constexpr FieldEntry kLabel[] = {{"label", Text, ""}};
constexpr FieldEntry kConditionalJump[] = {{"condition", EscapedText, ""}, {"label", EscapedText, ""}};
constexpr FieldEntry kLed[] = {{"led", Integer, "7"}};
constexpr FieldEntry kDirection[] = {{"ddr", Integer, "0"}, {"data", Integer, "0"}};
constexpr FieldEntry kPortIn[] = {{"var", Integer, "0"}, {"port", Integer, "0"}};
constexpr FieldEntry kPortOut[] = {{"port", Integer, "0"}, {"data", Integer, "0"}};
// Six fields, so a servo block's value vector passed to WriteFields must hold exactly six entries
// in this order.
constexpr FieldEntry kServo[] = {{"data1", Integer, "9"}, {"data2", Integer, "9"}, {"data3", Integer, "9"},
                                 {"data4", Integer, "9"}, {"data5", Integer, "9"}, {"speed", Integer, "1"}};
constexpr FieldEntry kExpression[] = {{"command", EscapedText, ""}};
constexpr FieldEntry kSensor[] = {{"var", Integer, "0"}, {"index", Integer, "0"}};
constexpr FieldEntry kSubroutine[] = {{"sub", Text, ""}};
constexpr FieldEntry kVoice[] = {{"index", Integer, "0"}};

// A row as written here: texts in UTF-8, shape code and chart picture left to the kind number.
struct Source {
    Kind kind;
    const char* caption;
    int group;
    int order;
    int palettePicture;
    std::span<const FieldEntry> fields;
    DisplayRule display;
    const char* displayPrefix;
    std::string_view shownField;
    Role role;
};

using enum DisplayRule;
using enum Role;

// A block's shape code is this plus its kind's number.
constexpr int kBlockShapeBase = 576;

// The enum names no kind 7 or 8, so these are made from the numbers to fill those table positions.
constexpr Kind kInfrared{7};
constexpr Kind kLight{8};

// By kind number. 7 and 8 are palette items that were never placeable.
constexpr std::array<Source, 26> kSources{{
    {Kind::Drive, "直行", kActionGroup, 1, 0, kDrive, Caption, "", {}, Plain},
    {Kind::Turn, "轉向", kActionGroup, 2, 1, kDrive, Caption, "", {}, Plain},
    {Kind::StartMotors, "啟動電機", kActionGroup, 3, 2, kMotors, Caption, "", {}, Plain},
    {Kind::StopMotors, "停止電機", kActionGroup, 4, 3, kStop, Caption, "", {}, Plain},
    {Kind::Delay, "延時", kActionGroup, 5, 4, kDelay, Caption, "", {}, Plain},
    {Kind::Melody, "發音", kActionGroup, 6, 5, kMelody, Caption, "", {}, Plain},
    {kInfrared, "紅外線", kNoGroup, 0, 6, {}, Caption, "", {}, Plain},
    {kLight, "光感", kNoGroup, 0, 7, {}, Caption, "", {}, Plain},
    {Kind::LoopHead, "多次循環頭", kControlGroup, 1, 14, kLoopHead, Caption, "", {}, LoopHead},
    {Kind::LoopTail, "多次循環尾", kControlGroup, 2, 15, kLoopTail, Caption, "", {}, LoopTail},
    {Kind::Label, "標號", kControlGroup, 3, 16, kLabel, Named, "標號:", "label", Label},
    {Kind::Jump, "無條件跳轉", kControlGroup, 4, 17, kLabel, Caption, "", {}, Jump},
    {Kind::ConditionalJump, "條件跳轉", kControlGroup, 5, 11, kConditionalJump, Caption, "", {}, ConditionalJump},
    {Kind::End, "結束程序", kProgramGroup, 1, 13, {}, Caption, "", {}, End},
    {Kind::Led, "發光二極管", kActionGroup, 7, 18, kLed, Caption, "", {}, Plain},
    {Kind::PortDirection, "IO設置", kSensorGroup, 1, 21, kDirection, Caption, "", {}, Plain},
    {Kind::PortInput, "IO輸入", kSensorGroup, 2, 20, kPortIn, Caption, "", {}, Plain},
    {Kind::PortOutput, "IO輸出", kSensorGroup, 3, 19, kPortOut, Caption, "", {}, Plain},
    {Kind::Servo, "舵機", kActionGroup, 8, 23, kServo, Caption, "", {}, Plain},
    {Kind::Expression, "表達式", kActionGroup, 9, 22, kExpression, Named, "表達式:", "command", Expression},
    {Kind::SwitchSensor, "開關量傳感", kSensorGroup, 4, 24, kSensor, Caption, "", {}, Plain},
    {Kind::AnalogSensor, "模擬量傳感", kSensorGroup, 5, 25, kSensor, Caption, "", {}, Plain},
    {Kind::SubroutineStart, "子程序開始", kControlGroup, 6, 26, kSubroutine, Named, "子程序開始:", "sub",
     SubroutineStart},
    {Kind::SubroutineEnd, "子程序結束", kControlGroup, 7, 27, {}, Caption, "", {}, SubroutineEnd},
    {Kind::Call, "調用子程序", kControlGroup, 8, 28, kSubroutine, Named, "調用子程序:", "sub", Call},
    {Kind::Voice, "語音模塊", kActionGroup, 10, 29, kVoice, VoiceWord, "語音: ", "index", Plain},
}};

// Each row's position must equal its kind number minus one, because every lookup indexes by that.
// For example, Melody (6) gets shape code 582 and chart picture 5, while the reserved row 7 gets
// shape code 0 and chart picture 6.
std::array<KindRow, kSources.size()> BuildRows() {
    std::array<KindRow, kSources.size()> rows;
    for (std::size_t i = 0; i < kSources.size(); ++i) {
        const Source& source = kSources[i];
        const int number = static_cast<int>(source.kind);
        const bool reserved = source.group == kNoGroup;
        // Caption and prefix are converted from the UTF-8 source text to Big5 here, once per row.
        rows[i] = KindRow{source.kind,
                          text::Big5(source.caption),
                          source.group,
                          source.order,
                          source.palettePicture,
                          reserved ? 0 : kBlockShapeBase + number,
                          number - 1,
                          source.fields,
                          source.display,
                          text::Big5(source.displayPrefix),
                          source.shownField,
                          source.role};
    }
    return rows;
}

const std::array<KindRow, kSources.size()>& Rows() {
    // A function-local static, so the table is built on the first call and every later call
    // returns the same array.
    static const std::array<KindRow, kSources.size()> rows = BuildRows();
    return rows;
}

}  // namespace

// Linear search; the first field with the name wins, and nullptr means the kind has no such field.
const FieldEntry* KindRow::Field(std::string_view name) const {
    for (const FieldEntry& field : fields)
        if (field.name == name) return &field;
    return nullptr;
}

std::span<const KindRow> KindRows() { return Rows(); }

const KindRow* FindKind(Kind kind) {
    // Going through KindFromNumber means a Kind holding 7, 8 or a number outside 1..26 yields
    // nullptr instead of indexing the table.
    const std::optional<Kind> known = KindFromNumber(NumberOf(kind));
    return known ? &RowOf(*known) : nullptr;
}

// No check: the kind's number must lie in 1..26, and for 7 or 8 this returns the reserved row.
const KindRow& RowOf(Kind kind) { return Rows()[static_cast<std::size_t>(NumberOf(kind) - 1)]; }

std::optional<Kind> KindFromNumber(int number) {
    // For example, 0 and 27 fall outside the table, and 7 passes this test but is then refused as
    // reserved.
    if (number < 1 || number > static_cast<int>(Rows().size())) return std::nullopt;
    const KindRow& row = Rows()[static_cast<std::size_t>(number - 1)];
    if (row.reserved()) return std::nullopt;
    return row.kind;
}

// Computed from the number rather than read from the row.
int ShapeCodeOf(Kind kind) { return kBlockShapeBase + NumberOf(kind); }

std::optional<Kind> KindOfShape(int shapeCode) {
    // Below the base lie the terminals' and the insertion points' codes; the difference is no kind.
    if (shapeCode <= kBlockShapeBase) return std::nullopt;
    // For example, 582 gives 6, Melody; 583 gives 7, which KindFromNumber refuses as reserved.
    return KindFromNumber(shapeCode - kBlockShapeBase);
}

// Missing fields read as the record reader's defaults given here: -1 for integers and true for
// switches.
FieldValue ReadField(const Record& record, const FieldEntry& field) {
    switch (field.rule) {
        case Integer:
            return record.ReadInteger(field.name, -1);
        case Switch:
            return record.ReadBoolean(field.name, true);
        case Text:
            return record.ReadText(field.name);
        case EscapedText:
            return UnescapeValue(record.ReadText(field.name));
    }
    // Reached only for a rule outside the four; the default-constructed variant holds int 0.
    return {};
}

std::vector<FieldValue> ReadFields(const KindRow& kindRow, const Record& record) {
    std::vector<FieldValue> values;
    values.reserve(kindRow.fields.size());
    // Values come out in the row's field order, so values[i] belongs to kindRow.fields[i], which
    // WriteFields relies on.
    for (const FieldEntry& field : kindRow.fields) values.push_back(ReadField(record, field));
    return values;
}

std::string WriteFields(const KindRow& kindRow, const std::vector<FieldValue>& values) {
    // A vector of the wrong length is refused before any field is written. A value of the wrong
    // alternative for its rule makes std::get throw std::bad_variant_access.
    if (values.size() != kindRow.fields.size()) throw Error("參數個數與模塊種類不符");
    RecordFields fields;
    fields.reserve(values.size());
    for (std::size_t i = 0; i < values.size(); ++i) {
        const FieldEntry& field = kindRow.fields[i];
        const FieldValue& value = values[i];
        std::string text;
        switch (field.rule) {
            case Integer:
                text = IntegerText(std::get<int>(value));
                break;
            case Switch:
                text = BooleanText(std::get<bool>(value));
                break;
            case Text:
                text = std::get<std::string>(value);
                break;
            case EscapedText:
                text = EscapeValue(std::get<std::string>(value));
                break;
        }
        fields.emplace_back(field.name, std::move(text));
    }
    return WriteRecord(kindRow.kind, fields);
}

// For example, a Named kind with "A" gives its prefix plus "A" at 40 pixels; with an empty text it
// gives its caption at 32. A VoiceWord kind with an empty text gives nullopt, so the block keeps
// what it shows.
std::optional<DisplayText> DisplayTextOf(Kind kind, std::string_view shownText) {
    const KindRow* kindRow = FindKind(kind);
    if (!kindRow) return std::nullopt;
    switch (kindRow->display) {
        case Caption:
            return std::nullopt;
        case Named:
            if (shownText.empty()) return DisplayText{kindRow->caption.bytes(), kBlockHeight};
            return DisplayText{kindRow->displayPrefix.bytes() + std::string(shownText), kNamedBlockHeight};
        case VoiceWord:
            if (shownText.empty()) return std::nullopt;
            return DisplayText{kindRow->displayPrefix.bytes() + std::string(shownText), kNamedBlockHeight};
    }
    return std::nullopt;
}

std::string ShownTextOf(Kind kind, std::string_view recordText, const std::vector<std::string>& voiceWords) {
    const KindRow* kindRow = FindKind(kind);
    // Caption kinds return before the record is parsed, so their record text is never checked
    // here.
    if (!kindRow || !kindRow->ChangesDisplay()) return {};
    const FieldValue value = ReadField(Record::Parse(recordText), *kindRow->Field(kindRow->shownField));
    // Named kinds show a Text or EscapedText field, which reads as a string; the VoiceWord kind's
    // field is an Integer index.
    if (kindRow->display == Named) return std::get<std::string>(value);
    const int index = std::get<int>(value);
    const bool listed = index >= 0 && index < static_cast<int>(voiceWords.size());
    // For example, with five words, index 2 gives voiceWords[2], index 9 gives "9", and a missing
    // field (-1) gives "-1".
    return listed ? voiceWords[static_cast<std::size_t>(index)] : std::to_string(index);
}

}  // namespace varnoki::chart
