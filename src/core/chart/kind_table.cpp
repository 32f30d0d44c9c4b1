#include "chart/kind_table.h"

#include <array>

#include "chart/catalogue.h"
#include "error.h"
#include "text/big5.h"

namespace varnoki::chart {
namespace {

using enum ReadRule;

constexpr FieldSpec kDrive[] = {{"mode", Integer, "0"}, {"wait", Integer, "0"}};
constexpr FieldSpec kMotors[] = {{"motorL", Integer, "0"}, {"motorR", Integer, "0"}};
constexpr FieldSpec kStop[] = {{"mode", Integer, "0"}};
constexpr FieldSpec kDelay[] = {{"wait", Integer, "0"}};
constexpr FieldSpec kMelody[] = {{"key", Integer, "0"}, {"keycmd", Switch, "0"}, {"content", Text, ""}};
constexpr FieldSpec kLoopHead[] = {{"times", Integer, "1"}, {"var", Integer, "0"}};
constexpr FieldSpec kLoopTail[] = {{"var", Integer, "0"}};
constexpr FieldSpec kLabel[] = {{"label", Text, ""}};
constexpr FieldSpec kConditionalJump[] = {{"condition", EscapedText, ""}, {"label", EscapedText, ""}};
constexpr FieldSpec kLed[] = {{"led", Integer, "7"}};
constexpr FieldSpec kDirection[] = {{"ddr", Integer, "0"}, {"data", Integer, "0"}};
constexpr FieldSpec kPortIn[] = {{"var", Integer, "0"}, {"port", Integer, "0"}};
constexpr FieldSpec kPortOut[] = {{"port", Integer, "0"}, {"data", Integer, "0"}};
constexpr FieldSpec kServo[] = {{"data1", Integer, "9"}, {"data2", Integer, "9"}, {"data3", Integer, "9"},
                                {"data4", Integer, "9"}, {"data5", Integer, "9"}, {"speed", Integer, "1"}};
constexpr FieldSpec kExpression[] = {{"command", EscapedText, ""}};
constexpr FieldSpec kSensor[] = {{"var", Integer, "0"}, {"index", Integer, "0"}};
constexpr FieldSpec kSubroutine[] = {{"sub", Text, ""}};
constexpr FieldSpec kVoice[] = {{"index", Integer, "0"}};

using enum DisplayRule;

// By kind number; kinds 7 and 8 (kind 0 here) are reserved and have no entry.
constexpr std::array<KindSpec, 26> kKinds{{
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

const FieldSpec* KindSpec::Field(std::string_view name) const {
    for (const FieldSpec& field : fields)
        if (field.name == name) return &field;
    return nullptr;
}

const KindSpec* FindKindSpec(int kind) {
    if (kind < 1 || kind > static_cast<int>(kKinds.size())) return nullptr;
    const KindSpec& spec = kKinds[static_cast<std::size_t>(kind - 1)];
    return spec.kind == kind ? &spec : nullptr;
}

FieldValue ReadField(const Record& record, const FieldSpec& field) {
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

std::vector<FieldValue> ReadFields(const KindSpec& spec, const Record& record) {
    std::vector<FieldValue> values;
    values.reserve(spec.fields.size());
    for (const FieldSpec& field : spec.fields) values.push_back(ReadField(record, field));
    return values;
}

std::string WriteFields(const KindSpec& spec, const std::vector<FieldValue>& values) {
    if (values.size() != spec.fields.size()) throw Error("參數個數與模塊種類不符");
    RecordFields fields;
    fields.reserve(values.size());
    for (std::size_t i = 0; i < values.size(); ++i) {
        const FieldSpec& field = spec.fields[i];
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
    return WriteRecord(spec.kind, fields);
}

std::optional<DisplayText> DisplayTextOf(int kind, std::string_view shownText) {
    const KindSpec* spec = FindKindSpec(kind);
    if (!spec) return std::nullopt;
    switch (spec->display) {
        case Caption:
            return std::nullopt;
        case Named:
            if (shownText.empty()) return DisplayText{FindKind(kind)->caption, kBlockHeight};
            return DisplayText{Big5Of(spec->displayPrefix) + std::string(shownText), kNamedBlockHeight};
        case VoiceWord:
            if (shownText.empty()) return std::nullopt;
            return DisplayText{Big5Of(spec->displayPrefix) + std::string(shownText), kNamedBlockHeight};
    }
    return std::nullopt;
}

}  // namespace varnoki::chart
