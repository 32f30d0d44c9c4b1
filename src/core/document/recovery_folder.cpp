#include "core/document/recovery_folder.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QRandomGenerator>
#include <QSysInfo>
#include <algorithm>

#include "core/error.h"

namespace varnoki::document {
namespace {

const QString kPattern = QStringLiteral("recovery*.lcs-copy");

const QString kLockSuffix = QStringLiteral(".lock");

// The lock beside a copy. An owner that is still running holds it however long ago it was taken:
// only a lock whose process is gone counts as stale, never an old one.
std::unique_ptr<QLockFile> LockFor(const QString& copyPath) {
    auto lock = std::make_unique<QLockFile>(copyPath + kLockSuffix);
    lock->setStaleLockTime(0);
    return lock;
}

// The computer a lock names when it is not this one, else nothing. Qt takes a lock for stale only
// when its process is gone from this very computer, so a lock from another one is held for ever.
QString OtherComputerHolding(const QLockFile& lock) {
    qint64 pid = 0;
    QString host;
    QString program;
    if (!lock.getLockInfo(&pid, &host, &program)) return {};
    return host.isEmpty() || host == QSysInfo::machineHostName() ? QString() : host;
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

LeftBehindCopy::LeftBehindCopy(RecoveryCopy copy, RecoveredChart chart, std::unique_ptr<QLockFile> hold,
                               QString otherComputer)
    : copy_(std::move(copy)),
      chart_(std::move(chart)),
      hold_(std::move(hold)),
      otherComputer_(std::move(otherComputer)) {}

void LeftBehindCopy::Remove() {
    copy_.Remove();
    // A held lock goes when it is let go; another computer's lock would otherwise stay forever.
    if (!hold_) QFile::remove(copy_.FilePath() + kLockSuffix);
}

std::vector<LeftBehindCopy> ClaimLeftBehindCopies(const QString& folder) {
    std::vector<LeftBehindCopy> copies;
    for (const QFileInfo& file : QDir(folder).entryInfoList({kPattern}, QDir::Files)) {
        auto lock = LockFor(file.filePath());
        QString otherComputer;
        if (!lock->tryLock(0)) {
            // Held: by a program running here, or by one on another computer, running or not.
            otherComputer = OtherComputerHolding(*lock);
            if (otherComputer.isEmpty()) continue;
            lock.reset();
        }
        RecoveryCopy copy(file.filePath());
        if (auto chart = copy.Read())
            copies.emplace_back(std::move(copy), std::move(*chart), std::move(lock), std::move(otherComputer));
    }
    std::stable_sort(copies.begin(), copies.end(), [](const LeftBehindCopy& a, const LeftBehindCopy& b) {
        return a.Chart().writtenAt > b.Chart().writtenAt;
    });
    return copies;
}

}  // namespace varnoki::document
