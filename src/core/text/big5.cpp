/*
 * Implements the Big5 codec on top of Big5Table. One Decode loop serves conversion to Unicode, the
 * plain-Big5 check and the round-trip check, while Encode turns UTF-16 units back into bytes.
 * UnicodeToBig5 and FirstUnencodable share one test: encoding stops at the first unit that has no
 * pair, and when raw byte code points were written out, the bytes are decoded again to find where
 * they would read back differently. FoldAsciiCase works on the bytes directly, without decoding.
 */
#include "core/text/big5.h"

#include "core/error.h"
#include "core/text/big5_table.h"

namespace varnoki::text {
namespace {

// Calls `take` with each code point the bytes decode to, in order; stops early when it returns false.
template <typename Take>
void Decode(std::string_view bytes, Take&& take) {
    const Big5Table& table = Big5Table::Get();
    const auto at = [&](std::size_t i) { return static_cast<unsigned char>(bytes[i]); };
    for (std::size_t i = 0; i < bytes.size();) {
        const unsigned char byte = at(i);
        // ASCII passes through as itself, so no raw byte code point is ever made for a byte below
        // 0x80.
        if (byte < 0x80) {
            if (!take(char32_t{byte})) return;
            ++i;
            continue;
        }
        // A high byte that starts no pair consumes only itself, so the next byte is read afresh: a
        // lead byte at the very end, or one before a byte that is no trail byte, gives one raw
        // byte code point.
        if (!IsBig5Lead(byte) || i + 1 == bytes.size() || !IsBig5Trail(at(i + 1))) {
            if (!take(RawByteCodePoint(byte))) return;
            ++i;
            continue;
        }
        const unsigned char trail = at(i + 1);
        // The table gives 0 where code page 950 has no character, which sends the pair to the else
        // branch.
        if (const char32_t code = table.Decode(static_cast<std::uint16_t>(byte << 8 | trail))) {
            if (!take(code)) return;
        } else {
            // A pair nobody knows stays a pair: its trail byte is not read as the start of a character.
            if (!take(RawByteCodePoint(byte))) return;
            // A trail byte below 0x80 lies in 0x40 to 0x7E, printable ASCII, and is given back as
            // itself.
            if (!take(trail < 0x80 ? char32_t{trail} : RawByteCodePoint(trail))) return;
        }
        // Both bytes are consumed in either branch.
        i += 2;
    }
}

struct Encoded {
    std::string bytes;
    // The index is of a UTF-16 unit; CodePointAt later joins a surrogate pair that starts there.
    qsizetype failedAt = -1;  // index of the first character Big5 cannot hold
    // Set when any raw byte code point was written out as one byte; only then is the round trip
    // decoded again and checked.
    bool hasRawBytes = false;
};

Encoded Encode(const QString& text) {
    const Big5Table& table = Big5Table::Get();
    Encoded encoded;
    // Two bytes per unit is the most any unit takes here.
    encoded.bytes.reserve(static_cast<std::size_t>(text.size()) * 2);
    for (qsizetype i = 0; i < text.size(); ++i) {
        const char16_t unit = text.at(i).unicode();
        if (unit < 0x80) {
            encoded.bytes += static_cast<char>(unit);
        } else if (IsRawByteCodePoint(unit)) {
            // The difference is 0x80 to 0xFF, the very byte the code point stands for.
            encoded.bytes += static_cast<char>(unit - kRawByteBase);
            encoded.hasRawBytes = true;
        } else if (const std::uint16_t pair = table.Encode(unit)) {
            encoded.bytes += static_cast<char>(pair >> 8);
            encoded.bytes += static_cast<char>(pair & 0xFF);
        } else {
            // The bytes then hold only the prefix before the failing unit.
            encoded.failedAt = i;
            break;
        }
    }
    return encoded;
}

// Gives the full code point when `index` holds the high half of a valid surrogate pair, otherwise
// the unit alone, a lone surrogate included.
char32_t CodePointAt(const QString& text, qsizetype index) {
    const QChar unit = text.at(index);
    if (unit.isHighSurrogate() && index + 1 < text.size() && text.at(index + 1).isLowSurrogate())
        return QChar::surrogateToUcs4(unit, text.at(index + 1));
    return unit.unicode();
}

// Where the text read back from its own bytes first differs from it: raw bytes that a person placed
// next to each other, or before an ASCII letter, can spell a character that was never shown.
qsizetype FirstUnstable(const QString& text, std::string_view bytes) {
    // Every decoded code point lies in the basic plane, so each one matches exactly one UTF-16
    // unit of `text`.
    qsizetype index = 0;
    qsizetype differs = -1;
    Decode(bytes, [&](char32_t code) {
        if (index < text.size() && text.at(index).unicode() == code) {
            ++index;
            return true;
        }
        // Decoding stops at the first mismatch; example from the header: raw A4 before "@" encodes
        // as A4 40, which decodes as one pair and differs at index 0.
        differs = index;
        return false;
    });
    // If every decoded code point matched but `text` has units left, the first unmatched unit is
    // where they differ; a full match gives -1.
    return differs < 0 && index < text.size() ? index : differs;
}

std::optional<qsizetype> FirstUnencodableIndex(const QString& text, const Encoded& encoded) {
    // An Encode failure is reported first; without raw bytes the round-trip check is skipped.
    if (encoded.failedAt >= 0) return encoded.failedAt;
    if (!encoded.hasRawBytes) return std::nullopt;
    const qsizetype unstable = FirstUnstable(text, encoded.bytes);
    if (unstable >= 0) return unstable;
    return std::nullopt;
}

QString Hex(unsigned value, int width) {
    // Upper-case hex padded with zeros: 0xA4 at width 2 gives "A4", 0x20AC at width 4 gives
    // "20AC".
    return QString::number(value, 16).toUpper().rightJustified(width, QLatin1Char('0'));
}

}  // namespace

QString Big5ToUnicode(Big5View big5) {
    QString text(static_cast<qsizetype>(big5.bytes().size()), Qt::Uninitialized);
    QChar* out = text.data();
    // Every code point is in the basic plane and takes at most one byte's room.
    Decode(big5.bytes(), [&](char32_t code) {
        *out++ = QChar(static_cast<char16_t>(code));
        return true;
    });
    // Cuts off the unused room: two pairs in 4 bytes leave 2 characters.
    text.truncate(out - text.constData());
    return text;
}

bool IsPlainBig5(Big5View big5) {
    bool plain = true;
    // The assignment both records the answer and stops decoding at the first raw byte code point.
    Decode(big5.bytes(), [&](char32_t code) { return plain = !IsRawByteCodePoint(code); });
    return plain;
}

std::optional<char32_t> FirstUnencodable(const QString& text) {
    const std::optional<qsizetype> index = FirstUnencodableIndex(text, Encode(text));
    if (!index) return std::nullopt;
    return CodePointAt(text, *index);
}

Big5String UnicodeToBig5(const QString& text) {
    Encoded encoded = Encode(text);
    const std::optional<qsizetype> index = FirstUnencodableIndex(text, encoded);
    // The bytes are moved out only when nothing was refused.
    if (!index) return Big5String(std::move(encoded.bytes));
    const char32_t code = CodePointAt(text, *index);
    // The raw byte case gets its own message, naming the byte's hex digits rather than a
    // character.
    if (IsRawByteCodePoint(code))
        throw Error(QStringLiteral("原樣保留的字節 %1 會和後面的字符合成另一個字，無法存入")
                        .arg(Hex(code - kRawByteBase, 2))
                        .toStdString());
    throw Error(QStringLiteral("字符「%1」(U+%2) 無法以 Big5 表示")
                    .arg(QString::fromUcs4(&code, 1), Hex(static_cast<unsigned>(code), 4))
                    .toStdString());
}

Big5String FoldAsciiCase(Big5View big5) {
    // Works on a copy; the bytes of `big5` are left as they are.
    std::string folded(big5.bytes());
    for (std::size_t i = 0; i < folded.size(); ++i) {
        const auto byte = static_cast<unsigned char>(folded[i]);
        // A lead byte skips the byte after it, so a trail byte in 0x41 to 0x5A is never folded: A4
        // 41 stays as it is; a lead byte at the very end is left alone.
        if (byte >= 0x81 && byte <= 0xFE && i + 1 < folded.size()) {
            ++i;
        } else if (byte >= 'A' && byte <= 'Z') {
            folded[i] = static_cast<char>(byte - 'A' + 'a');
        }
    }
    return Big5String(std::move(folded));
}

}  // namespace varnoki::text
