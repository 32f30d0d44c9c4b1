/*
 * Checks the static kind catalogue: the four palette groups and the kinds each holds, the per-kind
 * shape codes, pictures and default records, and how a block's record becomes the caption and
 * height shown on the chart. Kinds are numbered 1 to 26; 7 and 8 are reserved, belong to no group,
 * have shape code 0 and are not returned by FindKind. A record goes through ShownTextOf, with the
 * list of voice words, and then DisplayTextOf, which says whether the caption changes.
 */
#include <gtest/gtest.h>

#include "core/chart/catalogue.h"
#include "core/chart/record.h"
#include "core/text/big5.h"
#include "core/xml/reader.h"

using namespace varnoki;
using namespace varnoki::chart;

namespace {

// The kind numbers KindsOfGroup returns for one palette group index, in palette order.
std::vector<int> KindNumbers(int group) {
    std::vector<int> kinds;
    for (const KindRow* entry : KindsOfGroup(group)) kinds.push_back(entry->Number());
    return kinds;
}

}  // namespace

TEST(Catalogue, PaletteGroupsHoldTheirKindsInOrder) {
    std::vector<QString> captions;
    // Captions are stored as Big5 bytes and compared after conversion to Unicode.
    for (const PaletteGroup& group : PaletteGroups()) captions.push_back(text::Big5ToUnicode(group.caption));
    EXPECT_EQ(captions, (std::vector<QString>{"執行模塊", "傳感器模塊", "控制模塊", "程序模塊"}));
    EXPECT_EQ(KindNumbers(0), (std::vector<int>{1, 2, 3, 4, 5, 6, 15, 19, 20, 26}));
    EXPECT_EQ(KindNumbers(1), (std::vector<int>{16, 17, 18, 21, 22}));
    EXPECT_EQ(KindNumbers(2), (std::vector<int>{9, 10, 11, 12, 13, 23, 24, 25}));
    EXPECT_EQ(KindNumbers(3), std::vector<int>{14});
    // Group index -1 collects only the two reserved kinds.
    EXPECT_EQ(KindNumbers(-1), (std::vector<int>{7, 8}));
}

TEST(Catalogue, EveryKindCarriesItsCodesAndPictures) {
    // KindRows holds one row per number, indexed by kind number minus one, as the samples below
    // rely on.
    ASSERT_EQ(KindRows().size(), 26u);
    for (const KindRow& entry : KindRows()) {
        SCOPED_TRACE(entry.Number());
        // For a real kind FindKind hands back the table row itself, not a copy.
        EXPECT_EQ(FindKind(entry.kind), entry.reserved() ? nullptr : &entry);
        EXPECT_EQ(entry.chartPicture, entry.Number() - 1);
        EXPECT_EQ(IsRealKind(entry.kind), !entry.reserved());
        // Real kinds get 576 + number, so kind 1 gives 577 and kind 26 gives 602; reserved kinds
        // get 0.
        EXPECT_EQ(entry.shapeCode, entry.reserved() ? 0 : 576 + entry.Number());
        if (!entry.reserved()) {
            EXPECT_EQ(Record::Parse(BuildDefaultRecord(entry.kind)).Type(), entry.Number());
        }
    }
    EXPECT_TRUE(IsRealKind(Kind::Drive) && IsRealKind(Kind::Voice));
    EXPECT_FALSE(IsRealKind(Kind{7}) || IsRealKind(Kind{8}) || IsRealKind(Kind{0}) || IsRealKind(Kind{27}));
    EXPECT_EQ(FindKind(Kind{0}), nullptr);
    EXPECT_EQ(FindKind(Kind{27}), nullptr);

    // The palette picture does not follow the chart picture: kind 26 has chart picture 25 but
    // palette picture 29.
    const std::tuple<int, const char*, int> samples[] = {
        {1, "直行", 0}, {13, "條件跳轉", 11}, {14, "結束程序", 13}, {7, "紅外線", 6}, {26, "語音模塊", 29},
    };
    for (const auto& [kind, caption, palettePicture] : samples) {
        EXPECT_EQ(KindRows()[kind - 1].caption, text::Big5(caption));
        EXPECT_EQ(KindRows()[kind - 1].palettePicture, palettePicture);
    }
}

// DisplayTextOf yields nullopt when the caption should stay; otherwise a named field gives
// caption, colon and value at height 40, an empty or missing field gives the bare caption at 32,
// and voice blocks always stay 40 high.
TEST(Catalogue, DisplayTextFromTheRecord) {
    // Index 1 is deliberately empty to show that an empty voice word leaves the caption alone.
    const std::vector<std::string> words{"zero", "", "two"};
    struct Case {
        Kind kind;
        RecordFields fields;
        std::optional<std::pair<const char*, int>> expected;
    };
    const Case cases[] = {
        {Kind::Label, {{"label", "L1"}}, {{"標號:L1", 40}}},
        {Kind::Label, {{"label", ""}}, {{"標號", 32}}},
        {Kind::Expression, {{"command", EscapeValue("A<B")}}, {{"表達式:A<B", 40}}},
        {Kind::Expression, {}, {{"表達式", 32}}},
        {Kind::SubroutineStart, {{"sub", "S1"}}, {{"子程序開始:S1", 40}}},
        {Kind::Call, {{"sub", "S1"}}, {{"調用子程序:S1", 40}}},
        {Kind::Voice, {{"index", "2"}}, {{"語音: two", 40}}},
        {Kind::Voice, {{"index", "3"}}, {{"語音: 3", 40}}},  // beyond the list: the number
        {Kind::Voice, {}, {{"語音: -1", 40}}},               // no index at all
        {Kind::Voice, {{"index", "1"}}, std::nullopt},       // an empty entry changes nothing
        {Kind::Jump, {{"label", "L1"}}, std::nullopt},       // jumps keep their captions
        {Kind::Drive, {{"mode", "1"}}, std::nullopt},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(NumberOf(c.kind));
        // Writes the record, reads the shown text back through ShownTextOf, then asks
        // DisplayTextOf for the final caption and height.
        const auto shown = DisplayTextOf(c.kind, ShownTextOf(c.kind, WriteRecord(c.kind, c.fields), words));
        ASSERT_EQ(shown.has_value(), c.expected.has_value());
        if (!shown) continue;
        EXPECT_EQ(text::Big5ToUnicode(text::Big5View(shown->text)), QString::fromUtf8(c.expected->first));
        EXPECT_EQ(shown->height, c.expected->second);
    }
    // An unclosed element makes ShownTextOf throw xml::ParseError instead of returning a caption.
    EXPECT_THROW(ShownTextOf(Kind::Label, "<CtrlNode type=\"11\"><label>", words), xml::ParseError);
}
