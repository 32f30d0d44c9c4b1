#include <gtest/gtest.h>
#include <iconv.h>

#include <QList>
#include <cstring>
#include <optional>
#include <string>

#include "core/error.h"
#include "core/text/big5.h"

using namespace varnoki;

TEST(Big5, RoundTripsChineseAndAscii) {
    const QString text = QStringLiteral("直行 mode=1 標號:a 語音模塊");
    std::string bytes = text::UnicodeToBig5(text);
    // 直 is AA BD in Big5.
    EXPECT_EQ(bytes.substr(0, 2), std::string("\xAA\xBD"));
    EXPECT_EQ(text::Big5ToUnicode(bytes), text);
}

TEST(Big5, RefusesUnencodableCharacterByName) {
    for (const char* utf8 : {"ok 😀", "简体字", "é"}) {
        SCOPED_TRACE(utf8);
        const QString text = QString::fromUtf8(utf8);
        ASSERT_TRUE(text::FirstUnencodable(text).has_value());
        try {
            text::UnicodeToBig5(text);
            FAIL() << "no error";
        } catch (const Error& e) {
            EXPECT_NE(std::string(e.what()).find("U+"), std::string::npos) << e.what();
        }
    }
    EXPECT_FALSE(text::FirstUnencodable(QStringLiteral("繁體 abc")).has_value());
}

TEST(Big5, NamesTheCodePointOfAnEmoji) {
    try {
        text::UnicodeToBig5(QString::fromUtf8("a😀"));
        FAIL();
    } catch (const Error& e) {
        EXPECT_NE(std::string(e.what()).find("U+1F600"), std::string::npos) << e.what();
    }
}

namespace {

// What code page 950 itself makes of two bytes: its character when that character converts back to
// the same two bytes, else nothing.
std::optional<char32_t> SystemCharacter(std::string_view pair) {
    static iconv_t const toUnicode = iconv_open("UTF-32LE", "CP950");
    static iconv_t const toBig5 = iconv_open("CP950", "UTF-32LE");
    const auto run = [](iconv_t cd, std::string_view in) -> std::optional<std::string> {
        iconv(cd, nullptr, nullptr, nullptr, nullptr);
        char* inPtr = const_cast<char*>(in.data());
        size_t inLeft = in.size();
        char out[16];
        char* outPtr = out;
        size_t outLeft = sizeof out;
        if (iconv(cd, &inPtr, &inLeft, &outPtr, &outLeft) == static_cast<size_t>(-1) || inLeft) return std::nullopt;
        return std::string(out, static_cast<size_t>(outPtr - out));
    };
    const std::optional<std::string> utf32 = run(toUnicode, pair);
    if (!utf32 || utf32->size() != 4 || run(toBig5, *utf32) != std::string(pair)) return std::nullopt;
    char32_t code = 0;
    std::memcpy(&code, utf32->data(), 4);
    return code;
}

std::u32string CodePoints(const QString& text) {
    std::u32string codes;
    for (char32_t code : text.toUcs4()) codes += code;
    return codes;
}

}  // namespace

TEST(Big5, EveryByteAndEveryPairComesBackAsItWas) {
    for (unsigned value = 0; value < 0x10000 + 0x100; ++value) {
        std::string bytes;
        if (value < 0x10000)
            bytes = {static_cast<char>(value >> 8), static_cast<char>(value & 0xFF)};
        else
            bytes = {static_cast<char>(value & 0xFF)};
        const QString decoded = text::Big5ToUnicode(bytes);
        ASSERT_FALSE(decoded.contains(QChar(QChar::ReplacementCharacter))) << std::hex << value;
        ASSERT_EQ(text::UnicodeToBig5(decoded), bytes) << std::hex << value;
        // The same bytes after ASCII, after a character and before a line end, as in a file.
        const std::string inside = "a" + bytes + "\xA4\x40" + bytes + "\r\n";
        ASSERT_EQ(text::UnicodeToBig5(text::Big5ToUnicode(inside)), inside) << std::hex << value;
        if (value >= 0x10000) continue;
        // A character code page 950 knows decodes as it always has.
        if (const std::optional<char32_t> known = SystemCharacter(bytes); known) {
            ASSERT_EQ(CodePoints(decoded), std::u32string(1, *known)) << std::hex << value;
        }
    }
}

TEST(Big5, UnknownBytesDecodeToTheirRawByteCodePoints) {
    const std::pair<std::string, std::u32string> cases[] = {
        {"\x81\x40", {0xF881, U'@'}},    // user-defined area: the trail stays ASCII
        {"\xFA\xA1", {0xF8FA, 0xF8A1}},  // user-defined area, trail beyond ASCII
        {"a\xFF"
         "b",
         {U'a', 0xF8FF, U'b'}},             // no lead byte at all
        {"x\xA9", {U'x', 0xF8A9}},          // a lead byte cut off at the end
        {"\xA4\x40\xA1", {U'一', 0xF8A1}},  // after a whole character
        {"\xA4\x0A", {0xF8A4, U'\n'}},      // a line end is never swallowed as a trail
        {"\x80", {0xF880}},
    };
    for (const auto& [bytes, codes] : cases) {
        EXPECT_EQ(CodePoints(text::Big5ToUnicode(bytes)), codes) << bytes;
        EXPECT_FALSE(text::IsPlainBig5(bytes)) << bytes;
    }
    EXPECT_TRUE(text::IsPlainBig5("abc \xA4\x40\xF9\xF9"));
}

TEST(Big5, TheTenTwinCodesComeBackAsThemselves) {
    // Each code with the code whose character it shares.
    const std::pair<std::string, std::string> twins[] = {
        {"\xA2\xCC", "\xA4\x51"}, {"\xA2\xCE", "\xA4\xCA"}, {"\xF9\xE9", "\xA2\xA5"}, {"\xF9\xEA", "\xA2\xA6"},
        {"\xF9\xEB", "\xA2\xA7"}, {"\xF9\xF9", "\xA2\xA4"}, {"\xF9\xFA", "\xA2\x7E"}, {"\xF9\xFB", "\xA2\xA1"},
        {"\xF9\xFC", "\xA2\xA2"}, {"\xF9\xFD", "\xA2\xA3"},
    };
    for (const auto& [code, twin] : twins) {
        const QString own = text::Big5ToUnicode(code);
        EXPECT_NE(own, text::Big5ToUnicode(twin)) << code;
        EXPECT_EQ(text::UnicodeToBig5(own), code);
        EXPECT_TRUE(text::IsPlainBig5(code)) << code;  // a character, not raw bytes
        EXPECT_EQ(text::UnicodeToBig5(text::Big5ToUnicode(twin)), twin);
    }
    // What a person types is the common character, and that is the twin's code.
    EXPECT_EQ(text::UnicodeToBig5(QStringLiteral("十═")), "\xA4\x51\xA2\xA4");
}

TEST(Big5, TypedTextThatWouldNotReadBackIsRefused) {
    const auto raw = [](unsigned char byte) { return QChar(static_cast<char16_t>(text::RawByteCodePoint(byte))); };
    struct Case {
        const char* what;
        QString typed;
        std::optional<char32_t> refused;
    };
    const Case cases[] = {
        {"another private-use character", QStringLiteral("a") + QChar(0xE000), 0xE000},
        {"between the twin codes and the raw bytes", QString(QChar(0xF87A)), 0xF87A},
        {"just before the twin codes", QString(QChar(0xF86F)), 0xF86F},
        {"raw lead before @ spells 一", QString(raw(0xA4)) + QLatin1Char('@'), text::RawByteCodePoint(0xA4)},
        {"two raw bytes spell a character", QString(raw(0xA4)) + raw(0xA1), text::RawByteCodePoint(0xA4)},
        {"raw lead before a twin", QString(raw(0xA4)) + text::Big5ToUnicode("\xF9\xF9"), text::RawByteCodePoint(0xA4)},
        {"an unknown pair as decoded", QString(raw(0x81)) + QLatin1Char('@'), std::nullopt},
        {"a raw byte on its own", QStringLiteral("x") + raw(0xFF) + QStringLiteral("y"), std::nullopt},
        {"a raw lead before a line end", QString(raw(0xA4)) + QLatin1Char('\n'), std::nullopt},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        EXPECT_EQ(text::FirstUnencodable(c.typed), c.refused);
        if (c.refused)
            EXPECT_THROW(text::UnicodeToBig5(c.typed), Error);
        else
            EXPECT_EQ(text::Big5ToUnicode(text::UnicodeToBig5(c.typed)), c.typed);
    }
}
