#include "core/download/transfer_engine.h"

#include "core/download/exchange.h"

namespace varnoki::download {

TransferEngine::TransferEngine(QObject* parent) : QObject(parent) {}

// The session cancels its transfer and waits for its thread; what it had still queued goes with it.
TransferEngine::~TransferEngine() = default;

bool TransferEngine::Start(const QByteArray& image, const QString& portName, std::chrono::milliseconds timeout) {
    return Begin(image, timeout, [&portName](PortSession& session) { session.Open(portName); });
}

bool TransferEngine::Start(const QByteArray& image, LinkOpener openLink, std::chrono::milliseconds timeout) {
    return Begin(image, timeout, [&openLink](PortSession& session) { session.Open(QString(), std::move(openLink)); });
}

bool TransferEngine::Begin(const QByteArray& image, std::chrono::milliseconds timeout,
                           const std::function<void(PortSession&)>& open) {
    if (running_) return false;
    running_ = true;
    cancelRequested_ = false;
    sent_ = false;
    image_ = image;
    timeout_ = timeout;
    outcome_ = RefuseTooLarge(image.size());
    if (outcome_) {
        FinishSoon();  // refused before the port is even opened
        return true;
    }
    open(Session());
    return true;
}

PortSession& TransferEngine::Session() {
    if (session_) return *session_;
    session_ = std::make_unique<PortSession>();
    connect(session_.get(), &PortSession::stateChanged, this, &TransferEngine::OnStateChanged);
    connect(session_.get(), &PortSession::openFailed, this, &TransferEngine::OnOpenFailed);
    connect(session_.get(), &PortSession::finished, this, &TransferEngine::OnTransferFinished);
    connect(session_.get(), &PortSession::warning, this, &TransferEngine::warning);
    connect(session_.get(), &PortSession::systemNote, this, &TransferEngine::OnSystemNote);
    connect(session_.get(), &PortSession::progress, this, &TransferEngine::progress);
    connect(session_.get(), &PortSession::retrying, this, &TransferEngine::retrying);
    return *session_;
}

void TransferEngine::Cancel() {
    if (!running_ || cancelRequested_) return;
    cancelRequested_ = true;
    // Closing ends a wait for the board at once, and an opening port closes before a byte is sent.
    if (session_) session_->Close();
}

void TransferEngine::OnStateChanged(PortSession::State state) {
    if (!running_) return;
    if (state == PortSession::State::Open) {
        sent_ = Session().Start(image_, timeout_);
        return;
    }
    if (state != PortSession::State::Closed) return;
    if (!sent_ && cancelRequested_) {
        outcome_ = CancelledOutcome(image_.size());
        FinishSoon();
    } else if (sent_ && outcome_) {
        FinishSoon();  // the port has closed after the transfer
    }
    // Otherwise openFailed or finished follows.
}

void TransferEngine::OnOpenFailed(const QString& message) {
    if (!running_ || outcome_) return;  // cancelled while opening
    outcome_ = MakeOutcome(TransferResult::PortFailed, image_.size(), message);
    FinishSoon();  // the session has closed already
}

// What the system said comes right after the failed open it belongs to, before the outcome goes out.
void TransferEngine::OnSystemNote(const QString& text) {
    if (outcome_ && outcome_->result == TransferResult::PortFailed && outcome_->systemText.isEmpty())
        outcome_->systemText = text;
}

void TransferEngine::OnTransferFinished(const TransferOutcome& outcome) {
    if (!running_) return;
    // The session speaks of the port the user closed; here the user cancelled the download.
    outcome_ =
        cancelRequested_ && outcome.result == TransferResult::Cancelled ? CancelledOutcome(image_.size()) : outcome;
    if (session_->CurrentState() == PortSession::State::Closed) {
        FinishSoon();
    } else {
        session_->Close();  // the outcome goes out once the port has closed
    }
}

void TransferEngine::FinishSoon() {
    QMetaObject::invokeMethod(
        this,
        [this] {
            const TransferOutcome outcome = *outcome_;
            outcome_.reset();
            running_ = false;
            emit finished(outcome);
        },
        Qt::QueuedConnection);
}

}  // namespace varnoki::download
