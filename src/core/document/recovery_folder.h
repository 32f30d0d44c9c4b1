#pragma once

// Every running copy of the program keeps its recovery copy in the same folder, each in a file of
// its own held by a lock file while it runs, so one running copy never takes another's live chart
// for a crashed one. A copy whose lock nobody holds was left by a run that did not end normally.

#include <QLockFile>
#include <QString>
#include <memory>
#include <vector>

#include "core/document/recovery_copy.h"

namespace varnoki::document {

// The recovery copy of this running program: a name nobody else uses, held until destroyed.
class OwnRecoveryCopy {
public:
    // Makes `folder` when missing. Raises varnoki::Error when the folder or the lock cannot be made.
    explicit OwnRecoveryCopy(const QString& folder);

    const RecoveryCopy& Copy() const { return copy_; }

private:
    std::unique_ptr<QLockFile> hold_;
    RecoveryCopy copy_;
};

// A copy whose owner is gone. It is held while it exists, so a program starting meanwhile does not
// offer it too; when let go without Remove() it stays for the next start.
class LeftBehindCopy {
public:
    LeftBehindCopy(RecoveryCopy copy, RecoveredChart chart, std::unique_ptr<QLockFile> hold);

    const RecoveredChart& Chart() const { return chart_; }
    // Restored or discarded: the copy is gone for good.
    void Remove();

private:
    RecoveryCopy copy_;
    RecoveredChart chart_;
    std::unique_ptr<QLockFile> hold_;
};

// The copies in `folder` whose owner is gone, newest first. A copy written by a program that kept
// a single copy for all its running copies (it held no lock) counts among them.
std::vector<LeftBehindCopy> ClaimLeftBehindCopies(const QString& folder);

}  // namespace varnoki::document
