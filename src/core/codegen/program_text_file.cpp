#include "core/codegen/program_text_file.h"

#include <QDir>
#include <QStringDecoder>
#include <algorithm>
#include <optional>

#include "core/error.h"
#include "core/text/big5.h"
#include "core/text/files.h"

namespace varnoki::codegen {
namespace {

const QString kProgramTextFile = QStringLiteral("程序文本文件");

bool HasNonAscii(std::string_view bytes) {
    return std::any_of(bytes.begin(), bytes.end(), [](char c) { return static_cast<unsigned char>(c) >= 0x80; });
}

bool IsBig5(std::string_view bytes) { return !text::Big5ToUnicode(bytes).contains(QChar(QChar::ReplacementCharacter)); }

std::optional<QString> DecodeUtf8(std::string_view bytes) {
    QStringDecoder decoder(QStringDecoder::Utf8, QStringDecoder::Flag::Stateless);
    QString text = decoder.decode(QByteArrayView(bytes.data(), static_cast<qsizetype>(bytes.size())));
    if (decoder.hasError()) return std::nullopt;
    return text;
}

// Line `number` (counted from 1) in Big5, or an error that names the line and the character.
std::string EncodeLine(const QString& line, std::size_t number) {
    const std::optional<char32_t> bad = text::FirstUnencodable(line);
    if (!bad) return text::UnicodeToBig5(line);
    const char32_t code = *bad;
    throw Error(QStringLiteral("第%1行的字符「%2」(U+%3) 無法以 Big5 表示")
                    .arg(number)
                    .arg(QString::fromUcs4(&code, 1))
                    .arg(QString::number(static_cast<uint>(code), 16).toUpper().rightJustified(4, QLatin1Char('0')))
                    .toStdString());
}

}  // namespace

std::string ProgramTextFileBytes(std::span<const std::string> lines) {
    std::string bytes;
    for (const std::string& line : lines) {
        bytes += line;
        bytes += "\r\n";
    }
    return bytes;
}

void WriteProgramTextFile(const QString& path, std::span<const std::string> lines) {
    text::WriteFileAtomically(path, ProgramTextFileBytes(lines), kProgramTextFile);
}

std::vector<std::string> ReadProgramTextFile(const QString& path) {
    return text::SplitLines(text::View(text::ReadWholeFile(path, kProgramTextFile)));
}

LoadedProgramText LoadProgramTextFile(const QString& path) {
    const QByteArray bytes = text::ReadWholeFile(path, kProgramTextFile);
    std::string_view content = text::View(bytes);
    if (!HasNonAscii(content) || IsBig5(content)) return {text::SplitLines(content), false};
    if (content.starts_with("\xEF\xBB\xBF")) content.remove_prefix(3);
    const std::optional<QString> unicode = DecodeUtf8(content);
    if (!unicode) return {text::SplitLines(content), false};  // neither: shown as it is, bytes kept
    LoadedProgramText loaded{{}, true};
    try {
        loaded.lines = EncodeProgramText(*unicode);
    } catch (const Error& e) {
        throw Error(QStringLiteral("這個 UTF-8 文本文件「%1」無法轉換為 Big5：%2")
                        .arg(QDir::toNativeSeparators(path), QString::fromUtf8(e.what()))
                        .toStdString());
    }
    return loaded;
}

std::vector<std::string> EncodeProgramText(const QString& paneText) {
    std::vector<std::string> lines;
    std::size_t number = 0;
    for (const std::string& line : text::SplitLines(paneText.toStdString())) {
        lines.push_back(EncodeLine(QString::fromStdString(line), ++number));
    }
    return lines;
}

}  // namespace varnoki::codegen
