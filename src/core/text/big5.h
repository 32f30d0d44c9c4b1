#pragma once

// Big5 (code page 950) <-> Unicode. The model keeps Big5 bytes; text turns into Unicode only at the
// screen and at the terminal, and back into Big5 when a person has typed it.
//
// Decoding is lossless: encoding the decoded text gives back exactly the bytes it came from, so what
// nobody edited is written back byte for byte. Code page 950 pairs decode to their characters, except
// ten codes that share their character with another code (A2CC and A451 are both 十); those decode to
// private-use code points of their own (U+F870 to U+F879), drawn like their twins. A byte that starts
// no known pair (a stray byte, a user-defined area, a pair no converter knows) decodes to the raw byte
// code point U+F800 + byte, which the program's fonts draw as the byte's two hex digits in a box.
// Bytes below 80 hex are always ASCII; no raw byte code point stands for one.

#include <QString>
#include <compare>
#include <optional>
#include <string>
#include <string_view>
#include <utility>

namespace varnoki::text {

class Big5String;

// Big5 bytes seen, not owned. A plain string_view never becomes one by itself, so bytes of unknown
// encoding reach the codec only through a conversion that says what they are.
class Big5View {
public:
    constexpr Big5View() = default;
    constexpr explicit Big5View(std::string_view bytes) : bytes_(bytes) {}
    Big5View(const Big5String& big5);  // implicit: Big5 stays Big5

    constexpr std::string_view bytes() const { return bytes_; }
    constexpr bool empty() const { return bytes_.empty(); }

private:
    std::string_view bytes_;
};

// Big5 bytes owned. Made from a std::string only on purpose, and given back as one only through
// bytes(), where it leaves for the record, a file or a port that holds bytes of any encoding.
class Big5String {
public:
    Big5String() = default;
    explicit Big5String(std::string bytes) : bytes_(std::move(bytes)) {}
    explicit Big5String(Big5View big5) : bytes_(big5.bytes()) {}

    const std::string& bytes() const& { return bytes_; }
    std::string bytes() && { return std::move(bytes_); }
    Big5View view() const { return Big5View(std::string_view(bytes_)); }
    bool empty() const { return bytes_.empty(); }

    friend bool operator==(const Big5String&, const Big5String&) = default;
    friend std::strong_ordering operator<=>(const Big5String&, const Big5String&) = default;

private:
    std::string bytes_;
};

inline Big5View::Big5View(const Big5String& big5) : bytes_(big5.bytes()) {}

// The code points that stand for raw bytes 80 to FF hex.
inline constexpr char32_t kRawByteBase = 0xF800;
inline constexpr char32_t RawByteCodePoint(unsigned char byte) { return kRawByteBase + byte; }
inline constexpr bool IsRawByteCodePoint(char32_t code) {
    return code >= kRawByteBase + 0x80 && code <= kRawByteBase + 0xFF;
}

// The private-use code points of the ten codes whose character belongs to a twin code.
inline constexpr char32_t kTwinCodeFirst = 0xF870;
inline constexpr char32_t kTwinCodeLast = 0xF879;

// Decodes Big5 bytes; never fails and never loses a byte.
QString Big5ToUnicode(Big5View big5);

// True when every byte is ASCII or part of a code page 950 character, so nothing decodes to a raw byte.
bool IsPlainBig5(Big5View big5);

// Encodes text as Big5, raw byte code points as their bytes. Raises varnoki::Error naming the character
// and its code point for what FirstUnencodable reports; nothing is ever replaced silently.
Big5String UnicodeToBig5(const QString& text);

// The first character of `text` that cannot be stored, or nothing when all of it can: a character
// Big5 cannot hold (another private-use character included), or a raw byte that would not read back as
// it stands because it joins its neighbour into a character (raw A4 before "@" is the bytes of 一).
// Text decoded from bytes always passes, so only what a person typed or pasted can be refused.
std::optional<char32_t> FirstUnencodable(const QString& text);

// Big5 bytes with the ASCII letters in lower case, for comparing names without regard to letter
// case. The second byte of a Big5 character may look like a letter and is left alone, so two
// different characters never fold together.
Big5String FoldAsciiCase(Big5View big5);

// Convenience for literals in the source, which is UTF-8.
inline Big5String Big5(const char* utf8) { return UnicodeToBig5(QString::fromUtf8(utf8)); }

}  // namespace varnoki::text
