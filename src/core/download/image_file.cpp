/*
 * Turns program text lines into an image file and reads image files back, relying on the files
 * module for reading, line splitting and atomic writing. A missing source or image file gives an
 * empty optional, while a file that exists but cannot be read throws varnoki::Error.
 * PrepareImageForDownload makes the whole round trip through a TempImageFile that lives only for
 * that call.
 */
#include "core/download/image_file.h"

#include <QDir>
#include <QFile>

#include "core/error.h"
#include "core/files/files.h"

namespace varnoki::download {
namespace {

[[noreturn]] void ThrowFileError(const QString& what, const QFile& file) {
    // The reason is worked out as for write access, whatever operation failed.
    const QString reason = files::FileErrorReason(file, file.fileName(), files::FileAccess::Write);
    throw Error(QStringLiteral("%1 %2：%3").arg(what, file.fileName(), reason).toStdString());
}

// The content of a file that may be missing: nothing when it does not exist.
std::optional<QByteArray> ReadIfExists(const QString& fileName) {
    if (!QFile::exists(fileName)) return std::nullopt;
    return files::ReadWholeFile(fileName, QStringLiteral("文件"));
}

}  // namespace

std::optional<std::vector<std::string>> ReadTextLines(const QString& fileName) {
    const std::optional<QByteArray> content = ReadIfExists(fileName);
    if (!content) return std::nullopt;
    return files::SplitLines(files::View(*content));
}

std::vector<DroppedLine> BuildImageFromLines(const std::vector<std::string>& lines, const QString& destination) {
    ProgramImage image = BuildImage(lines);
    // A cut-off image would go to the board as it is: it has no check value of its own.
    files::WriteFileAtomically(destination, files::View(image.bytes), QStringLiteral("映像文件"));
    // The image itself is discarded; only its dropped lines leave the function.
    return std::move(image.dropped);
}

std::optional<std::vector<DroppedLine>> BuildImageFromFile(const QString& source, const QString& destination) {
    const std::optional<std::vector<std::string>> lines = ReadTextLines(source);
    if (!lines) return std::nullopt;
    return BuildImageFromLines(*lines, destination);
}

std::optional<QByteArray> ReadImageFile(const QString& fileName) { return ReadIfExists(fileName); }

// QTemporaryFile replaces the XXXXXX with unique characters; opening creates the file, and closing
// it at once leaves an empty file that later writes can replace.
TempImageFile::TempImageFile() : file_(QDir::tempPath() + QStringLiteral("/qvrXXXXXX.tmp")) {
    if (!file_.open()) ThrowFileError(QStringLiteral("無法創建臨時文件"), file_);
    file_.close();
}

ProgramImage PrepareImageForDownload(const std::vector<std::string>& lines) {
    const TempImageFile temp;
    std::vector<DroppedLine> dropped = BuildImageFromLines(lines, temp.FileName());
    // Read back from disk, so the returned bytes are exactly what was written to the file.
    std::optional<QByteArray> bytes = ReadImageFile(temp.FileName());
    // `temp` is still alive here, so a missing file was removed by something else.
    if (!bytes) throw Error(QStringLiteral("臨時文件 %1 不見了").arg(temp.FileName()).toStdString());
    return {std::move(*bytes), std::move(dropped)};
}

}  // namespace varnoki::download
