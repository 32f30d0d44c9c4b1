#pragma once

// A serial port held open between downloads, as the download window keeps it from "打開串口" until
// "關閉串口". The port lives on a thread of its own for as long as it is held: it is opened there,
// every transfer runs there, and it is closed there, so the thread that owns the session never
// waits on it. What the port's thread has to say arrives as signals on the owner's thread.

#include <QByteArray>
#include <QObject>
#include <QString>
#include <chrono>
#include <functional>
#include <memory>
#include <mutex>

#include "core/download/byte_link.h"
#include "core/download/transfer_outcome.h"

class QThread;

namespace varnoki::download {

inline constexpr std::chrono::milliseconds kDefaultTimeout{3000};

class PortSession : public QObject {
    Q_OBJECT

public:
    enum class State { Closed, Opening, Open, Closing };
    // Opens the link; called on the port's thread, which then owns what it returns. Throws
    // LinkError (or varnoki::Error) when the link cannot be opened.
    using LinkOpener = std::function<std::unique_ptr<ByteLink>()>;

    explicit PortSession(QObject* parent = nullptr);
    // Cancels a transfer in progress, closes the port and waits for its thread; no signal follows.
    ~PortSession() override;

    // Opens the serial port `portName` (a name such as "ttyUSB0" or a device path); ends in
    // `stateChanged(Open)` or in `openFailed` and `stateChanged(Closed)`. Ignored unless closed.
    void Open(const QString& portName);
    void Open(const QString& portName, LinkOpener openLink);
    // Closes the port; a transfer in progress ends first, as failed. Ignored unless open or opening.
    void Close();
    // Sends `image` over the open port; `timeout` limits every wait for the board. Returns false,
    // and does nothing, while the port is not open or a transfer is running.
    bool Start(const QByteArray& image, std::chrono::milliseconds timeout = kDefaultTimeout);

    State CurrentState() const { return state_; }
    QString PortName() const { return portName_; }
    // From Start until `finished` has been emitted.
    bool IsTransferring() const { return transferring_; }

signals:
    void stateChanged(varnoki::download::PortSession::State state);
    void openFailed(const QString& message);
    // Something about the port the user should know, though it opened and works (a port that
    // refuses to raise RTS and DTR). Comes before `stateChanged(Open)`.
    void warning(const QString& text);
    // What the system said behind an `openFailed` or a `warning` (English, technical), for a log
    // rather than the pupil; comes right after it. A failed transfer carries its own in `finished`.
    void systemNote(const QString& text);
    // The line went away (unplugged, hung up) and the port is closed now; sent before `finished`
    // when it happens during a transfer.
    void lost(const QString& message);
    // "1", "2", "3", "4", then "5:k" for block k, in order.
    void progress(const QString& line);
    // A frame of the step in progress goes again: attempt 2 to 11.
    void retrying(int attempt);
    // Once per transfer, after its last progress line.
    void finished(const varnoki::download::TransferOutcome& outcome);

private:
    // Runs `work` on the port's thread, after everything posted before it.
    template <typename Work>
    void OnPortThread(Work work);
    // Runs `report` on the owner's thread, unless the session is gone by then.
    template <typename Report>
    void Tell(Report report);
    void SetState(State state);

    // Port thread only.
    void OpenLink(const LinkOpener& openLink);
    void DropLink();
    void RunTransfer(const QByteArray& image, std::chrono::milliseconds timeout);
    void CheckLineLost(const ByteLink* watched);

    std::unique_ptr<QThread> thread_;
    QObject* portContext_ = nullptr;  // lives on thread_; queued work runs in its name

    // Owner's thread only.
    State state_ = State::Closed;
    QString portName_;
    bool transferring_ = false;
    bool closeRequested_ = false;

    // Port thread only.
    std::unique_ptr<ByteLink> link_;

    // Lets Close() and the destructor reach a wait in progress on the port's thread.
    std::mutex cancelMutex_;
    ByteLink* cancellable_ = nullptr;
};

}  // namespace varnoki::download
