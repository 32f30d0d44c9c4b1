#include <gtest/gtest.h>

#include "core/chart/kind_table.h"
#include "core/error.h"
#include "core/text/big5.h"

using namespace varnoki;
using namespace varnoki::chart;

namespace {

std::string Fields(const std::string& record) {
    const std::size_t open = record.find('>', record.find("<CtrlNode"));
    return record.substr(open + 1);
}

}  // namespace

TEST(KindTable, EveryRealKindAndOnlyThoseHaveAnEntry) {
    for (int kind = -1; kind <= 28; ++kind) {
        SCOPED_TRACE(kind);
        const KindRow* kindRow = FindKind(kind);
        EXPECT_EQ(kindRow != nullptr, IsRealKind(kind));
        if (kindRow) {
            EXPECT_EQ(kindRow->Number(), kind);
        }
    }
    EXPECT_FALSE(FindKind(14)->HasFields());
    EXPECT_FALSE(FindKind(24)->HasFields());
    EXPECT_EQ(FindKind(13)->Field("label")->rule, ReadRule::EscapedText);
    EXPECT_EQ(FindKind(12)->Field("label")->rule, ReadRule::Text);
    EXPECT_EQ(FindKind(12)->Field("condition"), nullptr);
}

TEST(KindTable, EachNamedKindHasTheRowOfItsNumber) {
    for (const KindRow& row : KindRows()) {
        SCOPED_TRACE(row.Number());
        if (row.reserved()) continue;
        EXPECT_EQ(&RowOf(row.kind), &row);
        EXPECT_EQ(FindKind(row.Number()), &row);
    }
    EXPECT_EQ(RowOf(Kind::Drive).Number(), 1);
    EXPECT_EQ(RowOf(Kind::LoopHead).Number(), 9);
    EXPECT_EQ(RowOf(Kind::Voice).Number(), 26);
}

TEST(KindTable, ReadsEachRuleAndItsMissingValue) {
    const Record full =
        Record::Parse("<CtrlNode type=\"6\"><key>3</key><keycmd>0</keycmd><content>C D</content></CtrlNode>");
    EXPECT_EQ(ReadFields(*FindKind(6), full), (std::vector<FieldValue>{3, false, std::string("C D")}));
    const Record empty = Record::Parse("<CtrlNode type=\"6\"/>");
    EXPECT_EQ(ReadFields(*FindKind(6), empty), (std::vector<FieldValue>{-1, true, std::string()}));

    // Escaped fields come unescaped; plain text fields exactly as held.
    const Record jump = Record::Parse("<CtrlNode><condition>A&lt;5</condition><label>L&amp;1</label></CtrlNode>");
    EXPECT_EQ(ReadFields(*FindKind(13), jump), (std::vector<FieldValue>{std::string("A<5"), std::string("L&1")}));
    EXPECT_EQ(ReadFields(*FindKind(12), jump), (std::vector<FieldValue>{std::string("L&amp;1")}));
}

TEST(KindTable, WritesEachRuleInRecordOrder) {
    EXPECT_EQ(Fields(WriteFields(*FindKind(6), {-2, true, std::string()})),
              "\r\n  <key>-2</key>\r\n  <keycmd>-1</keycmd>\r\n  <content/>\r\n</CtrlNode>\r\n");
    EXPECT_EQ(Fields(WriteFields(*FindKind(13), {std::string("A<5"), std::string("L1")})),
              "\r\n  <condition>A&lt;5</condition>\r\n  <label>L1</label>\r\n</CtrlNode>\r\n");
    // A Big5 character in an escaped field becomes two references; ASCII letters stay.
    EXPECT_EQ(Fields(WriteFields(*FindKind(20), {text::Big5("前進")})),
              "\r\n  <command>&#xAB;e&#xB6;i</command>\r\n</CtrlNode>\r\n");
    EXPECT_EQ(WriteFields(*FindKind(1), {3, 500}), WriteRecord(1, {{"mode", "3"}, {"wait", "500"}}));
    EXPECT_THROW(WriteFields(*FindKind(1), {3}), Error);
}

TEST(KindTable, DisplayTextOfTheShownValue) {
    struct Case {
        int kind;
        const char* shown;
        std::optional<std::pair<const char*, int>> expected;
    };
    const Case cases[] = {
        {11, "A1", {{"標號:A1", 40}}},
        {11, "", {{"標號", 32}}},
        {20, "A<B", {{"表達式:A<B", 40}}},
        {20, "", {{"表達式", 32}}},
        {23, "S", {{"子程序開始:S", 40}}},
        {23, "", {{"子程序開始", 32}}},
        {25, "S", {{"調用子程序:S", 40}}},
        {25, "", {{"調用子程序", 32}}},
        {26, "12", {{"語音: 12", 40}}},
        {26, "", std::nullopt},
        {12, "L1", std::nullopt},
        {13, "L1", std::nullopt},
        {1, "x", std::nullopt},
        {7, "x", std::nullopt},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.kind);
        const auto shown = DisplayTextOf(c.kind, text::Big5(c.shown));
        ASSERT_EQ(shown.has_value(), c.expected.has_value());
        if (!shown) continue;
        EXPECT_EQ(text::Big5ToUnicode(shown->text), QString::fromUtf8(c.expected->first));
        EXPECT_EQ(shown->height, c.expected->second);
    }
}
