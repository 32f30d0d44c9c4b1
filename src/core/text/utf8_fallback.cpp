/*
 * Decides whether bytes meant as Big5 should be read as UTF-8 instead, ruling out pure ASCII and
 * plain Big5 first and then asking for a UTF-8 decode without error.
 */
#include "core/text/utf8_fallback.h"

#include <QStringDecoder>
#include <algorithm>

#include "core/text/big5.h"

namespace varnoki::text {

std::optional<QString> DecodeUtf8InsteadOfBig5(std::string_view bytes) {
    const bool ascii =
        std::all_of(bytes.begin(), bytes.end(), [](char c) { return static_cast<unsigned char>(c) < 0x80; });
    // Pure ASCII reads the same either way, and plain Big5 always stays Big5.
    if (ascii || IsPlainBig5(Big5View(bytes))) return std::nullopt;
    if (bytes.starts_with("\xEF\xBB\xBF")) bytes.remove_prefix(3);
    QStringDecoder decoder(QStringDecoder::Utf8, QStringDecoder::Flag::Stateless);
    QString text = decoder.decode(QByteArrayView(bytes.data(), static_cast<qsizetype>(bytes.size())));
    // Any invalid sequence keeps the bytes as Big5, raw bytes and all.
    if (decoder.hasError()) return std::nullopt;
    return text;
}

}  // namespace varnoki::text
