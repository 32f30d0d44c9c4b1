/*
 * Checks the kind table against the rest of the chart code: that the kinds IsRealKind accepts, and
 * only those, have a row, that each row is found both by kind and by shape code, and that a row's
 * field list drives reading a record into values and writing values back into record text. Lookups
 * go through FindKind or RowOf to a KindRow, whose fields then feed ReadFields, WriteFields and
 * DisplayTextOf. The tests only call these functions and compare the results.
 */
#include <gtest/gtest.h>

#include <limits>

#include "core/chart/kind_table.h"
#include "core/error.h"
#include "core/text/big5.h"

using namespace varnoki;
using namespace varnoki::chart;

namespace {

// Cuts a written record down to what follows the '>' that closes the CtrlNode open tag, so
// expectations compare only the field lines and the closing tag, not the declaration or the type
// attribute. The inner find starts the search at "<CtrlNode", so a '>' in the declaration is
// passed over; if no '>' follows, npos + 1 wraps to 0 and the whole text is returned.
std::string Fields(const std::string& record) {
    const std::size_t open = record.find('>', record.find("<CtrlNode"));
    return record.substr(open + 1);
}

}  // namespace

TEST(KindTable, EveryRealKindAndOnlyThoseHaveAnEntry) {
    // The range reaches below and above every named kind, taking in 0, 7, 8, 27 and 28, so
    // FindKind, IsRealKind and KindFromNumber must agree on each miss as well as on each hit.
    for (int number = -1; number <= 28; ++number) {
        SCOPED_TRACE(number);
        const KindRow* kindRow = FindKind(Kind{number});
        EXPECT_EQ(kindRow != nullptr, IsRealKind(Kind{number}));
        EXPECT_EQ(kindRow != nullptr, KindFromNumber(number).has_value());
        if (kindRow) {
            // The row found must report the number it was looked up by, and converting that number
            // back must give the row's own kind.
            EXPECT_EQ(kindRow->Number(), number);
            EXPECT_EQ(KindFromNumber(number), kindRow->kind);
        }
    }
    // End and SubroutineEnd carry no fields, which is why their default records are a bare
    // self-closed CtrlNode.
    EXPECT_FALSE(FindKind(Kind::End)->HasFields());
    EXPECT_FALSE(FindKind(Kind::SubroutineEnd)->HasFields());
    // One field name can be read by different rules in different kinds: the label of a conditional
    // jump is escaped, that of a plain jump is plain text, and asking for a field a kind lacks
    // gives nullptr.
    EXPECT_EQ(FindKind(Kind::ConditionalJump)->Field("label")->rule, ReadRule::EscapedText);
    EXPECT_EQ(FindKind(Kind::Jump)->Field("label")->rule, ReadRule::Text);
    EXPECT_EQ(FindKind(Kind::Jump)->Field("condition"), nullptr);
}

TEST(KindTable, EachNamedKindHasTheRowOfItsNumber) {
    for (const KindRow& row : KindRows()) {
        SCOPED_TRACE(row.Number());
        // KindRows also lists reserved rows; only the named kinds are required to map back to
        // their row.
        if (row.reserved()) continue;
        // Comparing addresses shows that RowOf and FindKind return the table's own row and not
        // some other row with equal contents.
        EXPECT_EQ(&RowOf(row.kind), &row);
        EXPECT_EQ(FindKind(row.kind), &row);
    }
    // Kind numbers start at 1, and LoopHead sits at 9 because 7 and 8 are taken by reserved rows.
    EXPECT_EQ(RowOf(Kind::Drive).Number(), 1);
    EXPECT_EQ(RowOf(Kind::LoopHead).Number(), 9);
    EXPECT_EQ(RowOf(Kind::Voice).Number(), 26);
}

// The shape code a block's flow object carries is the only place a kind is found by arithmetic.
TEST(KindTable, ShapeCodesOfBlocksAndOfNothingElse) {
    // Each block's shape code is 576 plus its kind number (577 is Drive, 1; 602 is Voice, 26). So
    // 576 and 603 lie just outside the blocks, and 583 and 584 fall on reserved numbers; the
    // start, end and spot codes and the lowest int must also give no kind.
    const std::pair<int, std::optional<Kind>> cases[] = {
        {577, Kind::Drive},
        {582, Kind::Melody},
        {585, Kind::LoopHead},
        {602, Kind::Voice},
        {583, std::nullopt},  // the reserved 7 and 8 are never a block
        {584, std::nullopt},
        {576, std::nullopt},
        {603, std::nullopt},
        {kStartShapeCode, std::nullopt},
        {kEndShapeCode, std::nullopt},
        {kSpotShapeCode, std::nullopt},
        {0, std::nullopt},
        {std::numeric_limits<int>::min(), std::nullopt},
    };
    for (const auto& [shapeCode, kind] : cases) {
        SCOPED_TRACE(shapeCode);
        // Each hit must also round-trip through ShapeCodeOf, so the two directions cannot drift
        // apart.
        EXPECT_EQ(KindOfShape(shapeCode), kind);
        if (kind) {
            EXPECT_EQ(ShapeCodeOf(*kind), shapeCode);
        }
    }
    // The shapeCode stored in every named row must resolve to that row's kind, covering the kinds
    // the list above leaves out.
    for (const KindRow& row : KindRows()) {
        if (!row.reserved()) {
            EXPECT_EQ(KindOfShape(row.shapeCode), row.kind) << row.Number();
        }
    }
}

TEST(KindTable, ReadsEachRuleAndItsMissingValue) {
    // Melody's fields are key, keycmd and content, in that order, read as integer, boolean and
    // text; a keycmd of 0 reads as false.
    const Record full =
        Record::Parse("<CtrlNode type=\"6\"><key>3</key><keycmd>0</keycmd><content>C D</content></CtrlNode>");
    EXPECT_EQ(ReadFields(*FindKind(Kind::Melody), full), (std::vector<FieldValue>{3, false, std::string("C D")}));
    // With no child elements each rule falls back to its own missing value: -1 for the integer,
    // true for the boolean and an empty string for the text.
    const Record empty = Record::Parse("<CtrlNode type=\"6\"/>");
    EXPECT_EQ(ReadFields(*FindKind(Kind::Melody), empty), (std::vector<FieldValue>{-1, true, std::string()}));

    // Escaped fields come unescaped; plain text fields exactly as held.
    const Record jump = Record::Parse("<CtrlNode><condition>A&lt;5</condition><label>L&amp;1</label></CtrlNode>");
    EXPECT_EQ(ReadFields(*FindKind(Kind::ConditionalJump), jump),
              (std::vector<FieldValue>{std::string("A<5"), std::string("L&1")}));
    // The plain jump has no condition field, so only its label comes back, with &amp; left in
    // place.
    EXPECT_EQ(ReadFields(*FindKind(Kind::Jump), jump), (std::vector<FieldValue>{std::string("L&amp;1")}));
}

TEST(KindTable, WritesEachRuleInRecordOrder) {
    // Fields are written one per line, indented two spaces and ended by CRLF; -2 is written as it
    // stands, true becomes -1, and an empty text becomes a self-closed element.
    EXPECT_EQ(Fields(WriteFields(*FindKind(Kind::Melody), {-2, true, std::string()})),
              "\r\n  <key>-2</key>\r\n  <keycmd>-1</keycmd>\r\n  <content/>\r\n</CtrlNode>\r\n");
    EXPECT_EQ(Fields(WriteFields(*FindKind(Kind::ConditionalJump), {std::string("A<5"), std::string("L1")})),
              "\r\n  <condition>A&lt;5</condition>\r\n  <label>L1</label>\r\n</CtrlNode>\r\n");
    // A Big5 character in an escaped field becomes two references; ASCII letters stay.
    EXPECT_EQ(Fields(WriteFields(*FindKind(Kind::Expression), {text::Big5("前進").bytes()})),
              "\r\n  <command>&#xAB;e&#xB6;i</command>\r\n</CtrlNode>\r\n");
    // WriteFields for a row gives the same text as WriteRecord given the row's field names and the
    // values turned to text.
    EXPECT_EQ(WriteFields(*FindKind(Kind::Drive), {3, 500}),
              WriteRecord(Kind::Drive, {{"mode", "3"}, {"wait", "500"}}));
    // A single value for Drive's two fields throws Error instead of producing a short record.
    EXPECT_THROW(WriteFields(*FindKind(Kind::Drive), {3}), Error);
}

TEST(KindTable, DisplayTextOfTheShownValue) {
    struct Case {
        Kind kind;
        const char* shown;
        std::optional<std::pair<const char*, int>> expected;
    };
    // With a shown value the caption gains ":" and the value and has height 40; without one it is
    // the name alone at height 32. Voice gives nothing when its value is empty, and Jump,
    // ConditionalJump, Drive and the reserved 7 give nothing at all.
    const Case cases[] = {
        {Kind::Label, "A1", {{"標號:A1", 40}}},
        {Kind::Label, "", {{"標號", 32}}},
        {Kind::Expression, "A<B", {{"表達式:A<B", 40}}},
        {Kind::Expression, "", {{"表達式", 32}}},
        {Kind::SubroutineStart, "S", {{"子程序開始:S", 40}}},
        {Kind::SubroutineStart, "", {{"子程序開始", 32}}},
        {Kind::Call, "S", {{"調用子程序:S", 40}}},
        {Kind::Call, "", {{"調用子程序", 32}}},
        {Kind::Voice, "12", {{"語音: 12", 40}}},
        {Kind::Voice, "", std::nullopt},
        {Kind::Jump, "L1", std::nullopt},
        {Kind::ConditionalJump, "L1", std::nullopt},
        {Kind::Drive, "x", std::nullopt},
        {Kind{7}, "x", std::nullopt},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(NumberOf(c.kind));
        // The shown value goes in as Big5 bytes, and the result is decoded from Big5 for
        // comparison, so display text is held in Big5.
        const auto shown = DisplayTextOf(c.kind, text::Big5(c.shown).bytes());
        // ASSERT stops the case before shown is dereferenced when the two disagree.
        ASSERT_EQ(shown.has_value(), c.expected.has_value());
        if (!shown) continue;
        EXPECT_EQ(text::Big5ToUnicode(text::Big5View(shown->text)), QString::fromUtf8(c.expected->first));
        EXPECT_EQ(shown->height, c.expected->second);
    }
}
