/*
 * Reads and writes whole files, turning each failure into a varnoki::Error whose text names the
 * action, the kind of file, the path with the platform's separators, and a reason. The reason is
 * found by inspecting the path after the failure. The program's own wording covers a missing file
 * or folder and missing permissions; the system's text covers the rest.
 */
#include "core/files/files.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QSaveFile>

#include "core/error.h"

namespace varnoki::files {
namespace {

[[noreturn]] void Fail(const char* action, const QString& kind, const QString& path, const QString& reason) {
    throw Error(QStringLiteral("%1%2「%3」：%4")
                    .arg(QString::fromUtf8(action), kind, QDir::toNativeSeparators(path), reason)
                    .toStdString());
}

}  // namespace

QString FileErrorReason(const QFileDevice& file, const QString& path, FileAccess access) {
    // The system's own texts are English and technical; the common cases get the program's words.
    if (file.error() == QFileDevice::ResourceError) return QStringLiteral("磁盤空間不足或系統資源不足");
    const QFileInfo info(path);
    if (access == FileAccess::Read) {
        if (!info.exists()) return QStringLiteral("找不到這個文件");
        if (info.isDir()) return QStringLiteral("這是一個文件夾，不是文件");
        if (!info.isReadable()) return QStringLiteral("沒有讀取這個文件的權限");
    } else {
        const QFileInfo folder(info.absolutePath());
        if (!folder.exists()) return QStringLiteral("文件夾不存在");
        if (info.isDir()) return QStringLiteral("這是一個文件夾，不是文件");
        // A write needs a writable folder to hold the temporary file, and a writable target when
        // one already exists.
        if (!folder.isWritable() || (info.exists() && !info.isWritable()))
            return QStringLiteral("沒有寫入這個位置的權限");
    }
    return file.errorString();
}

void WriteFileAtomically(const QString& path, std::string_view bytes, const QString& kind) {
    QSaveFile file(path);
    const auto reason = [&] { return FileErrorReason(file, path, FileAccess::Write); };
    if (!file.open(QIODevice::WriteOnly)) Fail("無法創建", kind, path, reason());
    // The reason is read before cancelWriting discards the temporary file, while the device still
    // holds the write error.
    if (file.write(bytes.data(), static_cast<qint64>(bytes.size())) != static_cast<qint64>(bytes.size())) {
        const QString why = reason();
        file.cancelWriting();
        Fail("無法寫入", kind, path, why);
    }
    // commit renames the temporary file over the path; until it succeeds, the old file is
    // untouched.
    if (!file.commit()) Fail("無法寫入", kind, path, reason());
}

QByteArray ReadWholeFile(const QString& path, const QString& kind) {
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly)) Fail("無法打開", kind, path, FileErrorReason(file, path, FileAccess::Read));
    QByteArray bytes = file.readAll();
    // An empty result is no error by itself; only the device's error state tells a failed read
    // from an empty file.
    if (file.error() != QFileDevice::NoError)
        Fail("無法讀取", kind, path, FileErrorReason(file, path, FileAccess::Read));
    return bytes;
}

std::vector<std::string> SplitLines(std::string_view bytes) {
    std::vector<std::string> lines;
    std::size_t start = 0;
    while (start < bytes.size()) {
        const std::size_t end = bytes.find_first_of("\r\n", start);
        if (end == std::string_view::npos) {
            lines.emplace_back(bytes.substr(start));
            break;
        }
        lines.emplace_back(bytes.substr(start, end - start));
        // A CR LF pair is one ending, and a lone CR or LF is one too: "a\r\n\nb" gives "a", "" and
        // "b".
        start = end + (bytes.substr(end).starts_with("\r\n") ? 2 : 1);
    }
    return lines;
}

}  // namespace varnoki::files
