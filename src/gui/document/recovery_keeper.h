#pragma once

// Keeps the recovery copy of the chart on screen current: every few seconds, while the chart has
// unsaved changes, the copy is rewritten if the chart differs from it; once nothing is unsaved (or
// the chart is empty) it is removed. Checking the chart itself, rather than listening for changes,
// catches every kind of edit (a block moved, a record rewritten by a dialog) with one rule. The copy
// is this running program's own, claimed when a copy is written and held as long as it is kept.

#include <QObject>
#include <QTimer>
#include <chrono>
#include <functional>
#include <memory>
#include <string>

#include "core/document/recovery_folder.h"

namespace varnoki::document {
class DocumentSession;
}

namespace varnoki::gui {

class RecoveryKeeper : public QObject {
    Q_OBJECT
public:
    // `onWriteFailed` hears, once per kind of failure, why a copy could not be written. Nothing is
    // checked before Start().
    RecoveryKeeper(const document::DocumentSession& session, const QString& folder, std::chrono::milliseconds interval,
                   std::function<void(const QString&)> onWriteFailed);

    // Checks every `interval` from now on.
    void Start() { timer_.start(); }
    // Writes or removes the copy now, as the chart stands.
    void Sync();
    // The chart was saved or left without saving on purpose: no copy is kept.
    void Discard();

private:
    const document::DocumentSession& session_;
    QString folder_;
    std::unique_ptr<document::OwnRecoveryCopy> own_;  // none while no copy is kept
    std::function<void(const QString&)> onWriteFailed_;
    QTimer timer_;
    std::string written_;  // the document bytes of the copy on disk, empty when there is none
    QString lastFailure_;
};

}  // namespace varnoki::gui
