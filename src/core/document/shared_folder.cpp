/*
 * Finds shipped files relative to the program folder: cleanPath turns "X/bin/../share/varnoki"
 * into "X/share/varnoki".
 */
#include "core/document/shared_folder.h"

#include <QCoreApplication>
#include <QDir>

namespace varnoki::document {

QString SharedFolder(const QString& programDir) {
    return QDir::cleanPath(QDir(programDir).filePath(QStringLiteral("../share/varnoki")));
}

QString ExamplesFolder() {
    return QDir(SharedFolder(QCoreApplication::applicationDirPath())).filePath(QStringLiteral("examples"));
}

}  // namespace varnoki::document
