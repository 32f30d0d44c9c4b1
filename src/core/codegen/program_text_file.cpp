/*
 * Reads and writes program text files as Big5 lines through the files helpers. Writing puts CR LF
 * after each line and replaces the file atomically, and plain reading just splits the whole file
 * into lines. Loading for the text pane keeps bytes that do not decode as UTF-8 unchanged. Text
 * that does decode is converted line by line to Big5, with errors naming the line and the path.
 */
#include "core/codegen/program_text_file.h"

#include <QDir>
#include <optional>

#include "core/error.h"
#include "core/files/files.h"
#include "core/text/big5.h"
#include "core/text/utf8_fallback.h"

namespace varnoki::codegen {
namespace {

// The name of this file kind, passed with each read and write to the files helpers.
const QString kProgramTextFile = QStringLiteral("程序文本文件");

// Line `number` (counted from 1) in Big5, or an error that names the line and the character.
std::string EncodeLine(const QString& line, std::size_t number) {
    try {
        return text::UnicodeToBig5(line).bytes();
    } catch (const Error& e) {
        // The converter's message is kept, prefixed with the line number.
        throw Error(QStringLiteral("第%1行的%2").arg(number).arg(QString::fromUtf8(e.what())).toStdString());
    }
}

}  // namespace

std::string ProgramTextFileBytes(std::span<const std::string> lines) {
    std::string bytes;
    for (const std::string& line : lines) {
        bytes += line;
        // The last line also gets CR LF, so an empty list writes no bytes.
        bytes += "\r\n";
    }
    return bytes;
}

void WriteProgramTextFile(const QString& path, std::span<const std::string> lines) {
    files::WriteFileAtomically(path, ProgramTextFileBytes(lines), kProgramTextFile);
}

std::vector<std::string> ReadProgramTextFile(const QString& path) {
    return files::SplitLines(files::View(files::ReadWholeFile(path, kProgramTextFile)));
}

LoadedProgramText LoadProgramTextFile(const QString& path) {
    const QByteArray bytes = files::ReadWholeFile(path, kProgramTextFile);
    const std::string_view content = files::View(bytes);
    // Big5 or not, bytes that are not UTF-8 are shown as they are and kept byte for byte.
    const std::optional<QString> unicode = text::DecodeUtf8InsteadOfBig5(content);
    // No UTF-8 text: the raw bytes are split into lines and the conversion flag stays false.
    if (!unicode) return {files::SplitLines(content), false};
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
    // toStdString gives UTF-8, which fromStdString reads back after splitting; line numbers count
    // from 1.
    for (const std::string& line : files::SplitLines(paneText.toStdString())) {
        lines.push_back(EncodeLine(QString::fromStdString(line), ++number));
    }
    return lines;
}

}  // namespace varnoki::codegen
