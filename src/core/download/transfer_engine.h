#pragma once

// One transfer from start to end, for a caller that holds no port open (the command line): each
// Start opens the port, sends the image and closes the port again, through a PortSession, which owns
// the thread the port lives on. Progress lines, retries and the outcome arrive through the signals
// on the thread that owns the engine.

#include <QByteArray>
#include <QObject>
#include <QString>
#include <chrono>
#include <functional>
#include <memory>
#include <optional>

#include "core/download/port_session.h"
#include "core/download/transfer_outcome.h"

namespace varnoki::download {

class TransferEngine : public QObject {
    Q_OBJECT

public:
    using LinkOpener = PortSession::LinkOpener;

    explicit TransferEngine(QObject* parent = nullptr);
    // Cancels a running transfer and waits for the port's thread; no signal follows.
    ~TransferEngine() override;

    // Starts sending `image` over the serial port `portName`; `timeout` limits every wait for the
    // board. Returns false, and does nothing, while a transfer is running.
    bool Start(const QByteArray& image, const QString& portName, std::chrono::milliseconds timeout = kDefaultTimeout);
    bool Start(const QByteArray& image, LinkOpener openLink, std::chrono::milliseconds timeout = kDefaultTimeout);

    // Ends a running transfer soon; it finishes with TransferResult::Cancelled unless it was done.
    // Called on the engine's thread, like Start.
    void Cancel();
    // From Start until `finished` has been emitted.
    bool IsRunning() const { return running_; }

signals:
    // Something about the port the user should know, though the transfer goes on (a port that
    // refuses to raise RTS and DTR). Comes before the first progress line.
    void warning(const QString& text);
    // "1", "2", "3", "4", then "5:k" for block k, in order.
    void progress(const QString& line);
    // A frame of the step in progress goes again: attempt 2 to 11.
    void retrying(int attempt);
    // Emitted once per transfer, after its last progress line, once the port is closed.
    void finished(const varnoki::download::TransferOutcome& outcome);

private:
    bool Begin(const QByteArray& image, std::chrono::milliseconds timeout,
               const std::function<void(PortSession&)>& open);
    PortSession& Session();
    void OnStateChanged(PortSession::State state);
    void OnOpenFailed(const QString& message);
    void OnSystemNote(const QString& text);
    void OnTransferFinished(const TransferOutcome& outcome);
    // Emits `finished` with outcome_ from the event loop, after the session's signal in progress.
    void FinishSoon();

    // Made at the first Start, so that its thread starts with the application already there.
    std::unique_ptr<PortSession> session_;
    QByteArray image_;
    std::chrono::milliseconds timeout_{};
    bool running_ = false;
    bool cancelRequested_ = false;
    bool sent_ = false;  // the session has been given the image
    std::optional<TransferOutcome> outcome_;
};

}  // namespace varnoki::download
