#include "gui/document/recovery_keeper.h"

#include <QDateTime>

#include "core/document/session.h"
#include "core/error.h"

namespace varnoki::gui {

RecoveryKeeper::RecoveryKeeper(const document::DocumentSession& session, const QString& folder,
                               std::chrono::milliseconds interval, std::function<void(const QString&)> onWriteFailed)
    : session_(session), folder_(folder), onWriteFailed_(std::move(onWriteFailed)) {
    timer_.setInterval(interval);
    connect(&timer_, &QTimer::timeout, this, &RecoveryKeeper::Sync);
}

void RecoveryKeeper::Sync() {
    // An empty chart has nothing to lose, as the save question knows too.
    if (session_.IsEmptyChart() || !session_.IsModified()) {
        Discard();
        return;
    }
    try {
        std::string bytes = session_.DocumentBytesOfChart();
        if (bytes == written_) return;
        if (!own_) own_ = std::make_unique<document::OwnRecoveryCopy>(folder_);
        own_->Copy().Write(bytes, session_.FileName(), QDateTime::currentDateTime());
        written_ = std::move(bytes);
        lastFailure_.clear();
    } catch (const Error& error) {
        // Said once, not every few seconds; the chart itself is untouched.
        const QString reason = QString::fromUtf8(error.what());
        if (reason != lastFailure_) onWriteFailed_(reason);
        lastFailure_ = reason;
    }
}

void RecoveryKeeper::Discard() {
    // The lock goes with the copy: a lock is left behind by a crash only together with its copy.
    if (own_) own_->Copy().Remove();
    own_.reset();
    written_.clear();
}

}  // namespace varnoki::gui
