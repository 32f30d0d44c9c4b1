#pragma once

// The link to the board over a serial port: 115200 baud, no parity, 8 data bits, 1 stop bit, no
// flow control, RTS and DTR asserted. The port belongs to the thread that creates the link; every
// operation but Cancel() must run there.

#include <QSerialPort>
#include <QString>
#include <memory>

#include "core/download/queued_link.h"
#include "core/download/serial_platform.h"

namespace varnoki::download {

class SerialLink final : public QueuedLink {
public:
    // Opens and configures the port, given by name ("ttyUSB0", "COM3") or device path ("/dev/pts/3").
    // Throws LinkError::Kind::PortFailed with a message that tells the user what to do.
    explicit SerialLink(const QString& portName);

    // Why the port is not quite as the board expects, though it works (RTS and DTR refused, as a
    // pseudo-terminal does); empty when all is well.
    QString Warning() const { return warning_; }
    // What the system said when it refused them, for the log only.
    QString WarningSystemText() const { return warningSystemText_; }

    // Every byte goes out on its own and this returns only once it has left the port, as the board
    // expects.
    void SendByte(std::uint8_t byte) override;
    void ClearLink() override;
    void WatchLine(std::function<void()> lost) override;

protected:
    WaitEnd WaitReadable(std::chrono::steady_clock::time_point deadline) override {
        return platform_->WaitReadable(deadline);
    }
    void Wake() override { platform_->Wake(); }
    bool Woken() const override { return platform_->Woken(); }
    void ReadArrived(ReceiveQueue& queue) override;

private:
    [[noreturn]] void ThrowPortFailure() const;

    QSerialPort port_;
    std::unique_ptr<SerialPlatform> platform_ = MakeSerialPlatform(port_);
    QString warning_;
    QString warningSystemText_;
};

}  // namespace varnoki::download
