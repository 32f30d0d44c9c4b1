/*
 * Tests record text: the XML element that holds one block's parameters inside a CtrlNode tag with
 * a type attribute. BuildDefaultRecord and WriteRecord produce text with an ISO-8859-1
 * declaration, children indented two spaces and CRLF line ends. Record::Parse reads that text
 * back, and ReadInteger, ReadBoolean and ReadText pull out single fields, each with a fallback.
 * EscapeValue and UnescapeValue sit between a stored value and the element text, turning markup
 * characters and bytes at or above 0x80 into references and back.
 */
#include <gtest/gtest.h>

#include "core/chart/kind_table.h"
#include "core/chart/record.h"
#include "core/error.h"
#include "core/text/big5.h"
#include "core/xml/reader.h"

using namespace varnoki;
using namespace varnoki::chart;

namespace {

// The single-byte encoding named here maps each byte to one character, which fits the raw Big5
// bytes below reading back unchanged.
constexpr std::string_view kDeclaration = "<?xml version=\"1.0\" encoding=\"iso-8859-1\"?>\r\n";

// A record with the given lines between the CtrlNode tags.
std::string RecordText(int kind, std::string_view children) {
    // A kind with no children is written as a self-closed tag, matching what BuildDefaultRecord
    // gives End and SubroutineEnd.
    const std::string open = "<CtrlNode type=\"" + std::to_string(kind) + "\"";
    if (children.empty()) return std::string(kDeclaration) + open + "/>\r\n";
    return std::string(kDeclaration) + open + ">\r\n" + std::string(children) + "</CtrlNode>\r\n";
}

// Wraps child elements in a type-1 record so that field reads can be tried without building a
// whole record text.
Record Parsed(std::string_view children) {
    return Record::Parse("<CtrlNode type=\"1\">" + std::string(children) + "</CtrlNode>");
}

}  // namespace

TEST(Record, DefaultRecordOfEveryKind) {
    // Each entry is a kind's default fields in record order. Most are 0, but the loop count is 1,
    // the LED field 7, and the servo data 9 with speed 1; text fields are empty self-closed
    // elements.
    const std::pair<int, const char*> expected[] = {
        {1, "  <mode>0</mode>\r\n  <wait>0</wait>\r\n"},
        {2, "  <mode>0</mode>\r\n  <wait>0</wait>\r\n"},
        {3, "  <motorL>0</motorL>\r\n  <motorR>0</motorR>\r\n"},
        {4, "  <mode>0</mode>\r\n"},
        {5, "  <wait>0</wait>\r\n"},
        {6, "  <key>0</key>\r\n  <keycmd>0</keycmd>\r\n  <content/>\r\n"},
        {9, "  <times>1</times>\r\n  <var>0</var>\r\n"},
        {10, "  <var>0</var>\r\n"},
        {11, "  <label/>\r\n"},
        {12, "  <label/>\r\n"},
        {13, "  <condition/>\r\n  <label/>\r\n"},
        {14, ""},
        {15, "  <led>7</led>\r\n"},
        {16, "  <ddr>0</ddr>\r\n  <data>0</data>\r\n"},
        {17, "  <var>0</var>\r\n  <port>0</port>\r\n"},
        {18, "  <port>0</port>\r\n  <data>0</data>\r\n"},
        {19,
         "  <data1>9</data1>\r\n  <data2>9</data2>\r\n  <data3>9</data3>\r\n  <data4>9</data4>\r\n"
         "  <data5>9</data5>\r\n  <speed>1</speed>\r\n"},
        {20, "  <command/>\r\n"},
        {21, "  <var>0</var>\r\n  <index>0</index>\r\n"},
        {22, "  <var>0</var>\r\n  <index>0</index>\r\n"},
        {23, "  <sub/>\r\n"},
        {24, ""},
        {25, "  <sub/>\r\n"},
        {26, "  <index>0</index>\r\n"},
    };
    for (const auto& [kind, children] : expected) {
        SCOPED_TRACE(kind);
        const std::string record = BuildDefaultRecord(*KindFromNumber(kind));
        EXPECT_EQ(record, RecordText(kind, children));
        // Parsing each record again shows that the type attribute carries the kind number.
        EXPECT_EQ(Record::Parse(record).Type(), kind);
    }
    // End is also checked against literal text, so a mistake in RecordText's self-closed branch
    // cannot hide an error here.
    EXPECT_EQ(BuildDefaultRecord(Kind::End), std::string(kDeclaration) + "<CtrlNode type=\"14\"/>\r\n");
}

TEST(Record, ReservedAndUnknownKindsHaveNoRecord) {
    // The reserved 7 and 8, and 0, 27 and -1, which name no kind, throw instead of yielding a
    // record.
    for (int number : {7, 8, 0, 27, -1}) EXPECT_THROW(BuildDefaultRecord(Kind{number}), Error) << number;
}

TEST(Record, RewrittenRecordKeepsFieldOrderAndValues) {
    // Big5 content bytes are passed to WriteRecord unescaped and come back byte for byte;
    // IntegerText keeps the sign, and BooleanText writes true as -1.
    const std::string content = text::Big5("多來米 1 2").bytes();
    const std::string record =
        WriteRecord(Kind::Melody, {{"key", IntegerText(-12)}, {"keycmd", BooleanText(true)}, {"content", content}});
    EXPECT_EQ(record,
              RecordText(6, "  <key>-12</key>\r\n  <keycmd>-1</keycmd>\r\n  <content>" + content + "</content>\r\n"));
    const Record read = Record::Parse(record);
    EXPECT_EQ(read.ReadInteger("key", 0), -12);
    EXPECT_TRUE(read.ReadBoolean("keycmd", false));
    EXPECT_EQ(read.ReadText("content"), content);
    // Writing the parsed root again gives the same text, so a read followed by a write loses
    // neither field order nor values.
    EXPECT_EQ(WriteRecordElement(read.Root()), record);
}

// Found by fuzzing: empty text reads as a record without a root name, which was written as "</>".
TEST(Record, ARecordReadFromEmptyTextIsWrittenSoThatItReadsAgain) {
    // Empty text, blank text and a lone declaration all parse to a root with no name. What is
    // written for such a root must parse back to a nameless root and write the same text again.
    for (const char* text : {"", " \r\n", "<?xml version=\"1.0\"?>"}) {
        const Record empty = Record::Parse(text);
        const std::string written = WriteRecordElement(empty.Root());
        const Record again = Record::Parse(written);
        EXPECT_TRUE(again.Root().name.empty()) << written;
        EXPECT_EQ(WriteRecordElement(again.Root()), written);
    }
}

TEST(Record, IntegerReads) {
    struct Case {
        const char* children;
        int value;
    };
    // ReadInteger accepts an optional sign and surrounding blanks. It gives -1 for a value past
    // the int range, trailing letters, hex, a bare sign or an empty element, and the fallback 5
    // only when the element is absent. Element names match in any letter case, and when two
    // elements match, the last one wins.
    const Case cases[] = {
        {"<n>42</n>", 42},
        {"<n>-255</n>", -255},
        {"<n>+3</n>", 3},
        {"<n>  7  </n>", 7},
        {"<n>2147483647</n>", 2147483647},
        {"<n>-2147483648</n>", -2147483647 - 1},
        {"<n>2147483648</n>", -1},
        {"<n>99999999999999999999</n>", -1},
        {"<n>abc</n>", -1},
        {"<n>1a</n>", -1},
        {"<n>0x10</n>", -1},
        {"<n>-</n>", -1},
        {"<n/>", -1},
        {"", 5},
        {"<N>8</N>", 8},
        {"<n>1</n><n>2</n>", 2},
    };
    for (const Case& c : cases) EXPECT_EQ(Parsed(c.children).ReadInteger("n", 5), c.value) << c.children;
}

TEST(Record, TypeAttributeReadsLikeAnInteger) {
    // The type attribute follows the same integer rules: quote style and the case of the attribute
    // name do not matter, and a bad, missing or unreadable value gives -1.
    EXPECT_EQ(Record::Parse("<CtrlNode type='26'/>").Type(), 26);
    EXPECT_EQ(Record::Parse("<CtrlNode TYPE=\"3\"/>").Type(), 3);
    EXPECT_EQ(Record::Parse("<CtrlNode type='x'/>").Type(), -1);
    EXPECT_EQ(Record::Parse("<CtrlNode/>").Type(), -1);
    EXPECT_EQ(Record::Parse("").Type(), -1);
}

TEST(Record, BooleanReads) {
    struct Case {
        const char* children;
        bool fallback;
        bool value;
    };
    // Any nonzero integer, or the word true in any case, reads as true, even an integer too large
    // for int. Other words such as false and yes read as false, and an empty or missing element
    // gives the fallback.
    const Case cases[] = {
        {"<b>-1</b>", false, true},
        {"<b>1</b>", false, true},
        {"<b>7</b>", false, true},
        {"<b>0</b>", true, false},
        {"<b>-0</b>", true, false},
        {"<b>000</b>", true, false},
        {"<b>True</b>", false, true},
        {"<b>TRUE</b>", false, true},
        {"<b>false</b>", true, false},
        {"<b>yes</b>", true, false},
        {"<b/>", true, true},
        {"<b/>", false, false},
        {"", true, true},
        {"<b>99999999999</b>", false, true},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(Parsed(c.children).ReadBoolean("b", c.fallback), c.value) << c.children << " " << c.fallback;
    }
}

TEST(Record, TextReadsCollapseBlanksAndKeepBytes) {
    const std::string big5 = text::Big5("直行").bytes();
    // A bare '&' is accepted and '&amp;' comes back as written, so ReadText decodes no entities;
    // an empty element gives an empty string rather than the fallback.
    const Record record = Parsed("<a>two  spaces</a><b>   leading</b><c>x & y &amp;</c><d>" + big5 + "</d><e/>");
    EXPECT_EQ(record.ReadText("a"), "two spaces");
    EXPECT_EQ(record.ReadText("b"), "leading");
    EXPECT_EQ(record.ReadText("c"), "x & y &amp;");
    EXPECT_EQ(record.ReadText("d"), big5);
    EXPECT_EQ(record.ReadText("e", "unused"), "");
    EXPECT_EQ(record.ReadText("missing", "fallback"), "fallback");
}

TEST(Record, UnescapedLessThanMakesRecordUnreadable) {
    // WriteRecord inserts the value as given, so an unescaped '<' yields text the reader rejects
    // with xml::ParseError.
    const std::string record = WriteRecord(Kind::Label, {{"label", "a<b"}});
    EXPECT_THROW(Record::Parse(record), xml::ParseError);
}

TEST(Record, EscapeValue) {
    // All five markup characters become named entities, and each Big5 byte becomes one hex
    // reference, while 0x7F, being below 0x80, is kept.
    EXPECT_EQ(EscapeValue("A<3 & B>\"x\" 'y'"), "A&lt;3 &amp; B&gt;&quot;x&quot; &apos;y&apos;");
    EXPECT_EQ(EscapeValue(text::Big5("直").bytes()), "&#xAA;&#xBD;");
    EXPECT_EQ(EscapeValue("\x80\xFF\x7F"), "&#x80;&#xFF;\x7F");
    EXPECT_EQ(EscapeValue(""), "");
}

TEST(Record, UnescapeValue) {
    struct Case {
        const char* escaped;
        const char* plain;
    };
    // Named entities match in any letter case. Numeric references decode only when they are
    // complete and well formed and give a byte from 1 to 255; anything else, including unknown
    // names, is kept as written. Decoding is a single pass, so &amp;lt; gives &lt; and not <.
    const Case cases[] = {
        {"&AMP;", "&"},
        {"&Lt;&gT;&APOS;&quot;", "<>'\""},
        {"&#65;", "A"},
        {"&#x41;", "A"},
        {"&#X4a;", "J"},
        {"&#xAA;&#xBD;", "\xAA\xBD"},
        {"&#0;", "&#0;"},
        {"&#x0;", "&#x0;"},
        {"&#12", "&#12"},
        {"&#;", "&#;"},
        {"&#x;", "&#x;"},
        {"&#256;", "&#256;"},
        {"&#99999999999999999999;", "&#99999999999999999999;"},
        {"&#x4G;", "&#x4G;"},
        {"&nbsp; & &am", "&nbsp; & &am"},
        {"&amp;lt;", "&lt;"},
        {"&&amp;", "&&"},
    };
    for (const Case& c : cases) EXPECT_EQ(UnescapeValue(c.escaped), c.plain) << c.escaped;
}

TEST(Record, UnescapeUndoesEscapeForEveryByte) {
    // Every byte from 0 to 255, markup characters included, makes the round trip through escape
    // and unescape.
    std::string everyByte;
    for (int byte = 0; byte < 256; ++byte) everyByte += static_cast<char>(byte);
    EXPECT_EQ(UnescapeValue(EscapeValue(everyByte)), everyByte);
    // What a dialog stores must also survive the record: no "<" is left after escaping.
    const std::string escaped = EscapeValue(everyByte.substr(33));
    EXPECT_EQ(Record::Parse(WriteRecord(Kind::Expression, {{"command", escaped}})).ReadText("command"), escaped);
}
