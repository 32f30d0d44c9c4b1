/*
 * Saves and reads back a recovery copy: three header lines ending in LF, then the document bytes
 * unchanged. Write assembles the whole content in memory and hands it to one atomic file write.
 * Read checks the header and returns nothing, instead of throwing, when the file is missing,
 * unreadable or not a recovery copy.
 */
#include "core/document/recovery_copy.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

#include "core/error.h"
#include "core/files/files.h"

namespace varnoki::document {
namespace {

constexpr std::string_view kMagic = "VARNOKI-RECOVERY 1";

// The next line of `bytes` from `at` (ended by LF), moving `at` past it; nothing when there is none.
std::optional<std::string_view> NextLine(std::string_view bytes, std::size_t& at) {
    // Only LF ends a line, so a CR before it stays part of the line; Write ends its header lines
    // with a bare LF.
    const std::size_t end = bytes.find('\n', at);
    if (end == std::string_view::npos) return std::nullopt;
    const std::string_view line = bytes.substr(at, end - at);
    at = end + 1;
    return line;
}

}  // namespace

RecoveryCopy::RecoveryCopy(QString path) : path_(std::move(path)) {}

void RecoveryCopy::Write(const std::string& documentBytes, const QString& documentName, const QDateTime& now) const {
    const QString folder = QFileInfo(path_).absolutePath();
    if (!QDir().mkpath(folder)) throw Error(QStringLiteral("無法創建文件夾「%1」").arg(folder).toStdString());
    std::string content(kMagic);
    content += '\n';
    content += documentName.toStdString();
    content += '\n';
    content += now.toString(Qt::ISODateWithMs).toStdString();
    content += '\n';
    content += documentBytes;
    files::WriteFileAtomically(FilePath(), content, QStringLiteral("流程圖的恢復副本"));
}

std::optional<RecoveredChart> RecoveryCopy::Read() const {
    if (!QFile::exists(FilePath())) return std::nullopt;
    QByteArray content;
    try {
        content = files::ReadWholeFile(FilePath(), QStringLiteral("流程圖的恢復副本"));
    } catch (const Error&) {
        return std::nullopt;
    }
    const std::string_view bytes = files::View(content);
    std::size_t at = 0;
    const auto magic = NextLine(bytes, at);
    const auto name = NextLine(bytes, at);
    const auto time = NextLine(bytes, at);
    // Fewer than three LF, or another first line, means the file is not a recovery copy.
    if (!magic || *magic != kMagic || !name || !time) return std::nullopt;
    RecoveredChart copy;
    copy.documentName = QString::fromUtf8(name->data(), static_cast<qsizetype>(name->size()));
    // The time text is ISO 8601 and so plain ASCII, which Latin-1 decoding keeps whole; a time
    // that does not parse rejects the whole copy.
    copy.writtenAt = QDateTime::fromString(QString::fromLatin1(time->data(), static_cast<qsizetype>(time->size())),
                                           Qt::ISODateWithMs);
    if (!copy.writtenAt.isValid()) return std::nullopt;
    // Everything after the third LF is the document, byte for byte.
    copy.documentBytes = std::string(bytes.substr(at));
    return copy;
}

void RecoveryCopy::Remove() const { QFile::remove(FilePath()); }

}  // namespace varnoki::document
