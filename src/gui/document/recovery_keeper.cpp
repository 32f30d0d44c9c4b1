#include "gui/document/recovery_keeper.h"

#include <QDateTime>

#include "core/document/session.h"
#include "core/error.h"

namespace varnoki::gui {

RecoveryKeeper::RecoveryKeeper(const document::DocumentSession& session, const QString& folder,
                               std::chrono::milliseconds interval, std::function<void(const QString&)> onWriteFailed)
    : session_(session), copy_(folder), onWriteFailed_(std::move(onWriteFailed)) {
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
        copy_.Write(bytes, session_.FileName(), QDateTime::currentDateTime());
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
    copy_.Remove();
    written_.clear();
}

}  // namespace varnoki::gui
