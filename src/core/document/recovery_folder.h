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

// A copy whose owner is gone, or one made on another computer (a home folder on the school's server
// is the same on every computer). A copy from this computer is held while it exists, so a program
// starting meanwhile does not offer it too; when let go without Remove() it stays for the next start.
// A copy from another computer is never held: whether its program still runs there cannot be known
// from here, so it is left exactly as it is unless the pupil restores or discards it.
class LeftBehindCopy {
public:
    LeftBehindCopy(RecoveryCopy copy, RecoveredChart chart, std::unique_ptr<QLockFile> hold,
                   QString otherComputer = {});

    const RecoveredChart& Chart() const { return chart_; }
    // The name of the computer the copy was made on, or empty for this one.
    const QString& OtherComputer() const { return otherComputer_; }
    // Restored or discarded: the copy is gone for good, with the lock another computer left.
    void Remove();

private:
    RecoveryCopy copy_;
    RecoveredChart chart_;
    std::unique_ptr<QLockFile> hold_;
    QString otherComputer_;
};

// The copies in `folder` whose owner is gone, and those whose lock names another computer, newest
// first. A copy written by a program that kept a single copy for all its running copies (it held no
// lock) counts among them. A copy whose program runs on this computer is never offered.
std::vector<LeftBehindCopy> ClaimLeftBehindCopies(const QString& folder);

}  // namespace varnoki::document
