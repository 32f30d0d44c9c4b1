#include "core/chart/kind_table.h"

#include <array>

#include "core/chart/catalogue.h"
#include "core/error.h"
#include "core/text/big5.h"

namespace varnoki::chart {
namespace {

using enum ReadRule;

constexpr FieldEntry kDrive[] = {{"mode", Integer, "0"}, {"wait", Integer, "0"}};
constexpr FieldEntry kMotors[] = {{"motorL", Integer, "0"}, {"motorR", Integer, "0"}};
constexpr FieldEntry kStop[] = {{"mode", Integer, "0"}};
constexpr FieldEntry kDelay[] = {{"wait", Integer, "0"}};
constexpr FieldEntry kMelody[] = {{"key", Integer, "0"}, {"keycmd", Switch, "0"}, {"content", Text, ""}};
constexpr FieldEntry kLoopHead[] = {{"times", Integer, "1"}, {"var", Integer, "0"}};
constexpr FieldEntry kLoopTail[] = {{"var", Integer, "0"}};
constexpr FieldEntry kLabel[] = {{"label", Text, ""}};
constexpr FieldEntry kConditionalJump[] = {{"condition", EscapedText, ""}, {"label", EscapedText, ""}};
constexpr FieldEntry kLed[] = {{"led", Integer, "7"}};
constexpr FieldEntry kDirection[] = {{"ddr", Integer, "0"}, {"data", Integer, "0"}};
constexpr FieldEntry kPortIn[] = {{"var", Integer, "0"}, {"port", Integer, "0"}};
constexpr FieldEntry kPortOut[] = {{"port", Integer, "0"}, {"data", Integer, "0"}};
constexpr FieldEntry kServo[] = {{"data1", Integer, "9"}, {"data2", Integer, "9"}, {"data3", Integer, "9"},
                                 {"data4", Integer, "9"}, {"data5", Integer, "9"}, {"speed", Integer, "1"}};
constexpr FieldEntry kExpression[] = {{"command", EscapedText, ""}};
constexpr FieldEntry kSensor[] = {{"var", Integer, "0"}, {"index", Integer, "0"}};
constexpr FieldEntry kSubroutine[] = {{"sub", Text, ""}};
constexpr FieldEntry kVoice[] = {{"index", Integer, "0"}};

using enum DisplayRule;

// By kind number; kinds 7 and 8 (kind 0 here) are reserved and have no entry.
constexpr std::array<KindTableRow, 26> kKinds{{
    {1, kDrive, Caption, {}, {}},
    {2, kDrive, Caption, {}, {}},
    {3, kMotors, Caption, {}, {}},
    {4, kStop, Caption, {}, {}},
    {5, kDelay, Caption, {}, {}},
    {6, kMelody, Caption, {}, {}},
    {0, {}, Caption, {}, {}},
    {0, {}, Caption, {}, {}},
    {9, kLoopHead, Caption, {}, {}},
    {10, kLoopTail, Caption, {}, {}},
    {11, kLabel, Named, "標號:", "label"},
    {12, kLabel, Caption, {}, {}},
    {13, kConditionalJump, Caption, {}, {}},
    {14, {}, Caption, {}, {}},
    {15, kLed, Caption, {}, {}},
    {16, kDirection, Caption, {}, {}},
    {17, kPortIn, Caption, {}, {}},
    {18, kPortOut, Caption, {}, {}},
    {19, kServo, Caption, {}, {}},
    {20, kExpression, Named, "表達式:", "command"},
    {21, kSensor, Caption, {}, {}},
    {22, kSensor, Caption, {}, {}},
    {23, kSubroutine, Named, "子程序開始:", "sub"},
    {24, {}, Caption, {}, {}},
    {25, kSubroutine, Named, "調用子程序:", "sub"},
    {26, kVoice, VoiceWord, "語音: ", "index"},
}};

std::string Big5Of(std::string_view utf8) {
    return text::UnicodeToBig5(QString::fromUtf8(utf8.data(), static_cast<qsizetype>(utf8.size())));
}

}  // namespace

const FieldEntry* KindTableRow::Field(std::string_view name) const {
    for (const FieldEntry& field : fields)
        if (field.name == name) return &field;
    return nullptr;
}

const KindTableRow* FindKindRow(int kind) {
    if (kind < 1 || kind > static_cast<int>(kKinds.size())) return nullptr;
    const KindTableRow& kindRow = kKinds[static_cast<std::size_t>(kind - 1)];
    return kindRow.kind == kind ? &kindRow : nullptr;
}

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
    return {};
}

std::vector<FieldValue> ReadFields(const KindTableRow& kindRow, const Record& record) {
    std::vector<FieldValue> values;
    values.reserve(kindRow.fields.size());
    for (const FieldEntry& field : kindRow.fields) values.push_back(ReadField(record, field));
    return values;
}

std::string WriteFields(const KindTableRow& kindRow, const std::vector<FieldValue>& values) {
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

std::optional<DisplayText> DisplayTextOf(int kind, std::string_view shownText) {
    const KindTableRow* kindRow = FindKindRow(kind);
    if (!kindRow) return std::nullopt;
    switch (kindRow->display) {
        case Caption:
            return std::nullopt;
        case Named:
            if (shownText.empty()) return DisplayText{FindKind(kind)->caption, kBlockHeight};
            return DisplayText{Big5Of(kindRow->displayPrefix) + std::string(shownText), kNamedBlockHeight};
        case VoiceWord:
            if (shownText.empty()) return std::nullopt;
            return DisplayText{Big5Of(kindRow->displayPrefix) + std::string(shownText), kNamedBlockHeight};
    }
    return std::nullopt;
}

}  // namespace varnoki::chart
