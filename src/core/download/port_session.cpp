/*
 * Owns one link on a thread of its own and runs opening, closing, line watching and transfers
 * there. The session's state and signals are handled on its own thread. OnPortThread posts work to
 * portContext_, an object moved to the port thread, and Tell posts results back to this object.
 * cancellable_, guarded by cancelMutex_, is the pointer both threads use, so Close and the
 * destructor can cancel a running exchange from outside. Open needs the Closed state; Start needs
 * Open with no transfer running.
 */
#include "core/download/port_session.h"

#include <QThread>

#include "core/download/exchange.h"
#include "core/download/serial_link.h"

namespace varnoki::download {
namespace {

const QString kLineLost = QStringLiteral("串口連接中斷（設備已拔出或已關閉）");

}  // namespace

// portContext_ has no parent so it can be moved to the port thread; the destructor deletes it once
// that thread has stopped.
PortSession::PortSession(QObject* parent) : QObject(parent), thread_(std::make_unique<QThread>()) {
    portContext_ = new QObject;
    portContext_->moveToThread(thread_.get());
    thread_->start();
}

PortSession::~PortSession() {
    {
        std::lock_guard lock(cancelMutex_);
        // Cancels first so a running exchange ends; the queued drop and quit cannot run before it
        // does.
        if (cancellable_) cancellable_->Cancel();
    }
    // Queued behind any work already posted, so the link is dropped and the loop quit only after
    // that work finishes.
    OnPortThread([this] {
        DropLink();
        QThread::currentThread()->quit();
    });
    thread_->wait();
    // Everything the port's thread told this object is still queued and goes with it.
    delete portContext_;
}

template <typename Work>
void PortSession::OnPortThread(Work work) {
    // Queued, so work runs on portContext_'s thread in the order it was posted.
    QMetaObject::invokeMethod(portContext_, std::move(work), Qt::QueuedConnection);
}

template <typename Report>
void PortSession::Tell(Report report) {
    QMetaObject::invokeMethod(this, std::move(report), Qt::QueuedConnection);
}

void PortSession::SetState(State state) {
    // Setting the current state again emits nothing.
    if (state_ == state) return;
    state_ = state;
    emit stateChanged(state);
}

void PortSession::Open(const QString& portName) {
    Open(portName, [this, portName] {
        auto link = std::make_unique<SerialLink>(portName);
        // The opener runs on the port thread, so the link's warning reaches this object's signals
        // through Tell.
        if (!link->Warning().isEmpty()) {
            Tell([this, text = link->Warning(), system = link->WarningSystemText()] {
                emit warning(text);
                if (!system.isEmpty()) emit systemNote(system);
            });
        }
        return link;
    });
}

void PortSession::Open(const QString& portName, LinkOpener openLink) {
    // Any state but Closed ignores the call, so a second Open while Opening or Open does nothing.
    if (state_ != State::Closed) return;
    portName_ = portName;
    SetState(State::Opening);
    OnPortThread([this, openLink = std::move(openLink)] { OpenLink(openLink); });
}

void PortSession::Close() {
    if (state_ == State::Closed || state_ == State::Closing) return;
    if (transferring_) {
        // Marks the coming cancel as a close, so the transfer's outcome is reported as the port
        // closing.
        closeRequested_ = true;
        std::lock_guard lock(cancelMutex_);
        if (cancellable_) cancellable_->Cancel();
    }
    SetState(State::Closing);
    // Queued behind a running transfer, so the link is dropped only after RunExchange returns.
    OnPortThread([this] {
        DropLink();
        // A transfer that ended on the way has said Closed already, and the port may be opening again.
        Tell([this] {
            if (state_ == State::Closing) SetState(State::Closed);
        });
    });
}

bool PortSession::Start(const QByteArray& image, std::chrono::milliseconds timeout) {
    // Returns false, queuing nothing, when the port is not open or a transfer is running.
    if (state_ != State::Open || transferring_) return false;
    transferring_ = true;
    closeRequested_ = false;
    OnPortThread([this, image, timeout] { RunTransfer(image, timeout); });
    return true;
}

// Port thread.
void PortSession::OpenLink(const LinkOpener& openLink) {
    try {
        // An opener that throws leaves link_ empty; the session goes back to Closed and reports
        // openFailed.
        link_ = openLink();
    } catch (const std::exception& error) {
        Tell([this, message = QString::fromUtf8(error.what()), system = SystemTextOf(error)] {
            SetState(State::Closed);
            emit openFailed(message);
            if (!system.isEmpty()) emit systemNote(system);
        });
        return;
    }
    {
        std::lock_guard lock(cancelMutex_);
        // Set under the mutex so Close and the destructor, on another thread, can call Cancel on
        // it.
        cancellable_ = link_.get();
    }
    // Posted, so that a link reporting its loss from inside an operation is never dropped under it.
    link_->WatchLine([this, watched = link_.get()] {
        QMetaObject::invokeMethod(
            portContext_, [this, watched] { CheckLineLost(watched); }, Qt::QueuedConnection);
    });
    Tell([this] {
        if (state_ == State::Opening) SetState(State::Open);
    });
}

// Port thread.
void PortSession::DropLink() {
    {
        std::lock_guard lock(cancelMutex_);
        cancellable_ = nullptr;
    }
    link_.reset();  // the port closes here, on the thread that opened it
}

// Port thread.
void PortSession::CheckLineLost(const ByteLink* watched) {
    if (!link_ || link_.get() != watched) return;  // already closed
    DropLink();
    Tell([this] {
        SetState(State::Closed);
        emit lost(kLineLost);
    });
}

// Port thread.
void PortSession::RunTransfer(const QByteArray& image, std::chrono::milliseconds timeout) {
    TransferOutcome outcome;
    if (!link_) {
        // Closed by a lost line between Start and now.
        outcome = MakeOutcome(TransferResult::PortFailed, image.size(), kLineLost);
    } else {
        outcome = RunExchange(
            *link_, image, timeout, [this](const QString& line) { Tell([this, line] { emit progress(line); }); },
            [this](int attempt) { Tell([this, attempt] { emit retrying(attempt); }); });
    }
    // A failed or cancelled link is of no further use.
    const bool portGone =
        link_ == nullptr || outcome.result == TransferResult::PortFailed || outcome.result == TransferResult::Cancelled;
    if (portGone) DropLink();
    Tell([this, outcome, portGone] {
        transferring_ = false;
        TransferOutcome shown = outcome;
        // Only a cancel caused by Close is reworded; a cancel from elsewhere keeps its detail.
        if (closeRequested_ && outcome.result == TransferResult::Cancelled)
            shown =
                MakeOutcome(TransferResult::Cancelled, outcome.imageLength, QStringLiteral("串口已關閉，下載沒有完成"));
        closeRequested_ = false;
        if (portGone) {
            SetState(State::Closed);
            // `lost` is emitted only for a port failure, not for a cancel.
            if (outcome.result == TransferResult::PortFailed) emit lost(kLineLost);
        }
        emit finished(shown);
    });
}

}  // namespace varnoki::download
