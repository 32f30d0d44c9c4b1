#include "core/document/recovery_folder.h"

#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>
#include <QRandomGenerator>
#include <algorithm>

#include "core/error.h"

namespace varnoki::document {
namespace {

const QString kPattern = QStringLiteral("recovery*.lcs-copy");

// The lock beside a copy. An owner that is still running holds it however long ago it was taken:
// only a lock whose process is gone counts as stale, never an old one.
std::unique_ptr<QLockFile> LockFor(const QString& copyPath) {
    auto lock = std::make_unique<QLockFile>(copyPath + QStringLiteral(".lock"));
    lock->setStaleLockTime(0);
    return lock;
}

}  // namespace

OwnRecoveryCopy::OwnRecoveryCopy(const QString& folder) : copy_(QString()) {
    if (!QDir().mkpath(folder)) throw Error(QStringLiteral("無法創建文件夾「%1」").arg(folder).toStdString());
    // The process number alone may be one a crashed run had, whose copy is still waiting.
    for (int tries = 0; tries < 100; ++tries) {
        const QString path = QDir(folder).filePath(QStringLiteral("recovery-%1-%2.lcs-copy")
                                                       .arg(QCoreApplication::applicationPid())
                                                       .arg(QRandomGenerator::global()->generate(), 8, 16, QChar('0')));
        auto lock = LockFor(path);
        if (QFileInfo::exists(path) || !lock->tryLock(0)) continue;
        hold_ = std::move(lock);
        copy_ = RecoveryCopy(path);
        return;
    }
    throw Error(QStringLiteral("無法在文件夾「%1」裡創建恢復副本").arg(folder).toStdString());
}

LeftBehindCopy::LeftBehindCopy(RecoveryCopy copy, RecoveredChart chart, std::unique_ptr<QLockFile> hold)
    : copy_(std::move(copy)), chart_(std::move(chart)), hold_(std::move(hold)) {}

void LeftBehindCopy::Remove() { copy_.Remove(); }

std::vector<LeftBehindCopy> ClaimLeftBehindCopies(const QString& folder) {
    std::vector<LeftBehindCopy> copies;
    for (const QFileInfo& file : QDir(folder).entryInfoList({kPattern}, QDir::Files)) {
        auto lock = LockFor(file.filePath());
        if (!lock->tryLock(0)) continue;  // its program is running
        RecoveryCopy copy(file.filePath());
        if (auto chart = copy.Read()) copies.emplace_back(std::move(copy), std::move(*chart), std::move(lock));
    }
    std::stable_sort(copies.begin(), copies.end(), [](const LeftBehindCopy& a, const LeftBehindCopy& b) {
        return a.Chart().writtenAt > b.Chart().writtenAt;
    });
    return copies;
}

}  // namespace varnoki::document
