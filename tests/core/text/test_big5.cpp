#include <gtest/gtest.h>
#if VARNOKI_HAVE_ICONV
#include <iconv.h>
#endif

#include <QList>
#include <cstring>
#include <optional>
#include <string>
#include <string_view>
#include <type_traits>

#include "core/error.h"
#include "core/text/big5.h"
#include "core/text/big5_table.h"

using namespace varnoki;

// Bytes of no stated encoding reach the codec only through a conversion that names them, and Big5
// leaves it as a plain string only through bytes().
static_assert(!std::is_convertible_v<std::string_view, text::Big5View>);
static_assert(!std::is_convertible_v<std::string, text::Big5View>);
static_assert(!std::is_convertible_v<const char*, text::Big5View>);
static_assert(!std::is_convertible_v<std::string, text::Big5String>);
static_assert(!std::is_convertible_v<text::Big5String, std::string>);
static_assert(std::is_convertible_v<const text::Big5String&, text::Big5View>);

TEST(Big5, RoundTripsChineseAndAscii) {
    const QString text = QStringLiteral("直行 mode=1 標號:a 語音模塊");
    std::string bytes = text::UnicodeToBig5(text).bytes();
    // 直 is AA BD in Big5.
    EXPECT_EQ(bytes.substr(0, 2), std::string("\xAA\xBD"));
    EXPECT_EQ(text::Big5ToUnicode(text::Big5View(bytes)), text);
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
        const QString decoded = text::Big5ToUnicode(text::Big5View(bytes));
        ASSERT_FALSE(decoded.contains(QChar(QChar::ReplacementCharacter))) << std::hex << value;
        ASSERT_EQ(text::UnicodeToBig5(decoded).bytes(), bytes) << std::hex << value;
        // The same bytes after ASCII, after a character and before a line end, as in a file.
        const std::string inside = "a" + bytes + "\xA4\x40" + bytes + "\r\n";
        ASSERT_EQ(text::UnicodeToBig5(text::Big5ToUnicode(text::Big5View(inside))).bytes(), inside)
            << std::hex << value;
    }
}

TEST(Big5, FixedPairsDecodeAsCodePage950HasThem) {
    const std::pair<std::string, std::u32string> cases[] = {
        {"\xA4\x40", U"一"},    {"\xA1\x40", U"\u3000"},       // the first code
        {"\xA3\xE1", U"€"},                                    // only code page 950 has the euro
        {"\xF9\xFE", U"▓"},                                    // the last of code page 950's additions
        {"\xC6\xA1", {0xF6B1}},                                // the private-use block from C6A1 ...
        {"\xC7\x40", {0xF70F}},                                // ... on through every trail ...
        {"\xC8\xFE", {0xF848}},                                // ... to C8FE
        {"\xA2\xCC", {0xF870}},                                // a twin code: its own code point, not 十
        {"\xF9\xF9", {0xF875}}, {"\x81\x40", {0xF881, U'@'}},  // no character: raw bytes
    };
    for (const auto& [bytes, codes] : cases)
        EXPECT_EQ(CodePoints(text::Big5ToUnicode(text::Big5View(bytes))), codes) << bytes;
}

#if VARNOKI_HAVE_ICONV
namespace {

// What the system's code page 950 converter makes of two bytes: its character when that character
// converts back to the same two bytes, else 0; nothing when the system has no such converter.
class SystemCodePage950 {
public:
    SystemCodePage950() : toUnicode_(iconv_open("UTF-32LE", "CP950")), toBig5_(iconv_open("CP950", "UTF-32LE")) {}
    ~SystemCodePage950() {
        if (Present()) {
            iconv_close(toUnicode_);
            iconv_close(toBig5_);
        }
    }
    bool Present() const { return toUnicode_ != kNone && toBig5_ != kNone; }

    char32_t Character(std::string_view pair) const {
        const std::optional<std::string> utf32 = Run(toUnicode_, pair);
        if (!utf32 || utf32->size() != 4 || Run(toBig5_, *utf32) != std::string(pair)) return 0;
        char32_t code = 0;
        std::memcpy(&code, utf32->data(), 4);
        return code;
    }

private:
    static inline const iconv_t kNone = reinterpret_cast<iconv_t>(-1);

    static std::optional<std::string> Run(iconv_t cd, std::string_view in) {
        iconv(cd, nullptr, nullptr, nullptr, nullptr);
        char* inPtr = const_cast<char*>(in.data());
        size_t inLeft = in.size();
        char out[16];
        char* outPtr = out;
        size_t outLeft = sizeof out;
        if (iconv(cd, &inPtr, &inLeft, &outPtr, &outLeft) == static_cast<size_t>(-1) || inLeft) return std::nullopt;
        return std::string(out, static_cast<size_t>(outPtr - out));
    }

    iconv_t toUnicode_;
    iconv_t toBig5_;
};

}  // namespace

// The compiled-in table is the system's converter's, pair for pair, wherever the system has one; a
// system whose table differs shows here.
TEST(Big5, CompiledTableIsTheSystemsCodePage950) {
    const SystemCodePage950 system;
    if (!system.Present()) GTEST_SKIP() << "no CP950 converter on this system";
    const text::Big5Table& table = text::Big5Table::Get();
    for (unsigned pair = 0x8100; pair < 0x10000; ++pair) {
        const std::string bytes = {static_cast<char>(pair >> 8), static_cast<char>(pair & 0xFF)};
        const char32_t compiled = table.Decode(static_cast<std::uint16_t>(pair));
        if (compiled >= text::kTwinCodeFirst && compiled <= text::kTwinCodeLast) {
            // The system has the twin's character, which converts back to the other code.
            EXPECT_EQ(system.Character(bytes), 0u) << std::hex << pair;
            continue;
        }
        ASSERT_EQ(compiled, system.Character(bytes)) << std::hex << pair;
        // And the codec reads that character.
        if (compiled != 0) {
            ASSERT_EQ(CodePoints(text::Big5ToUnicode(text::Big5View(bytes))), std::u32string(1, compiled));
        }
    }
}
#endif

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
        EXPECT_EQ(CodePoints(text::Big5ToUnicode(text::Big5View(bytes))), codes) << bytes;
        EXPECT_FALSE(text::IsPlainBig5(text::Big5View(bytes))) << bytes;
    }
    EXPECT_TRUE(text::IsPlainBig5(text::Big5View("abc \xA4\x40\xF9\xF9")));
}

TEST(Big5, TheTenTwinCodesComeBackAsThemselves) {
    // Each code with the code whose character it shares.
    const std::pair<std::string, std::string> twins[] = {
        {"\xA2\xCC", "\xA4\x51"}, {"\xA2\xCE", "\xA4\xCA"}, {"\xF9\xE9", "\xA2\xA5"}, {"\xF9\xEA", "\xA2\xA6"},
        {"\xF9\xEB", "\xA2\xA7"}, {"\xF9\xF9", "\xA2\xA4"}, {"\xF9\xFA", "\xA2\x7E"}, {"\xF9\xFB", "\xA2\xA1"},
        {"\xF9\xFC", "\xA2\xA2"}, {"\xF9\xFD", "\xA2\xA3"},
    };
    char32_t ownCode = text::kTwinCodeFirst;
    for (const auto& [code, twin] : twins) {
        const QString own = text::Big5ToUnicode(text::Big5View(code));
        // Each keeps the one code point files and fonts know it by, in this order.
        EXPECT_EQ(CodePoints(own), std::u32string(1, ownCode++)) << code;
        EXPECT_NE(own, text::Big5ToUnicode(text::Big5View(twin))) << code;
        EXPECT_EQ(text::UnicodeToBig5(own).bytes(), code);
        EXPECT_TRUE(text::IsPlainBig5(text::Big5View(code))) << code;  // a character, not raw bytes
        EXPECT_EQ(text::UnicodeToBig5(text::Big5ToUnicode(text::Big5View(twin))).bytes(), twin);
    }
    // What a person types is the common character, and that is the twin's code.
    EXPECT_EQ(text::UnicodeToBig5(QStringLiteral("十═")).bytes(), "\xA4\x51\xA2\xA4");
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
        {"raw lead before a twin", QString(raw(0xA4)) + text::Big5ToUnicode(text::Big5View("\xF9\xF9")),
         text::RawByteCodePoint(0xA4)},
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
