#include "core/download/serial_link.h"

#include <string>

namespace varnoki::download {
namespace {

constexpr int kHandOverMs = 100;

std::string Text(const QString& text) { return text.toStdString(); }

// The system's texts are English and technical; the pupil reads these instead, one per kind of error.
QString ErrorWords(QSerialPort::SerialPortError error) {
    switch (error) {
        case QSerialPort::OpenError:
            return QStringLiteral("串口已經打開了");
        case QSerialPort::NotOpenError:
            return QStringLiteral("串口沒有打開");
        case QSerialPort::UnsupportedOperationError:
            return QStringLiteral("這個設備不是串口，或者不能按下載的要求設置");
        case QSerialPort::ReadError:
        case QSerialPort::WriteError:
        case QSerialPort::ResourceError:
        case QSerialPort::TimeoutError:
            return QStringLiteral("讀寫串口時出錯");
        default:
            return QStringLiteral("系統報告了串口錯誤");
    }
}

LinkError OpenFailure(const QString& portName, const QSerialPort& port, const SerialPlatform& platform) {
    switch (port.error()) {
        case QSerialPort::DeviceNotFoundError:
            return LinkError::PortFailed(Text(QStringLiteral("找不到串口 %1").arg(portName)));
        case QSerialPort::PermissionError:
            return LinkError::PortFailed(Text(platform.PermissionFailure(portName)), Text(port.errorString()));
        default:
            return LinkError::PortFailed(
                Text(QStringLiteral("無法打開串口 %1：%2").arg(portName, ErrorWords(port.error()))),
                Text(port.errorString()));
    }
}

}  // namespace

SerialLink::SerialLink(const QString& portName) {
    port_.setPortName(portName);
    port_.setBaudRate(QSerialPort::Baud115200);
    port_.setParity(QSerialPort::NoParity);
    port_.setDataBits(QSerialPort::Data8);
    port_.setStopBits(QSerialPort::OneStop);
    port_.setFlowControl(QSerialPort::NoFlowControl);
    port_.setReadBufferSize(2048);
    if (!port_.open(QIODevice::ReadWrite)) throw OpenFailure(portName, port_, *platform_);
    // A pseudo-terminal has no modem lines and refuses both; the exchange works without them, but
    // a board powered or reset through them would not, so the user is told.
    const bool rts = port_.setRequestToSend(true);
    const bool dtr = port_.setDataTerminalReady(true);
    if (!rts || !dtr) {
        warning_ =
            QStringLiteral("串口 %1 不接受 %2 設置；如果控制板要靠這條線供電或啟動，下載可能不成功")
                .arg(portName, !rts && !dtr ? QStringLiteral("RTS 和 DTR") : QString::fromLatin1(rts ? "DTR" : "RTS"));
        warningSystemText_ = port_.errorString();
    }
    port_.clearError();
}

void SerialLink::SendByte(std::uint8_t byte) {
    ThrowIfCancelled();
    const char data = static_cast<char>(byte);
    if (port_.write(&data, 1) != 1 || !port_.waitForBytesWritten(kHandOverMs)) ThrowPortFailure();
    // Waiting for the write also reads what the board sent meanwhile into the port's own buffer,
    // where the descriptor no longer shows it: keep it, or a reply that came early is never seen.
    KeepReceived(port_.readAll().toStdString());
    // The port has the byte, but the board wants it on the wire before the next one.
    platform_->WaitUntilSent();
}

void SerialLink::ClearLink() {
    DropReceived();
    port_.clear(QSerialPort::AllDirections);
}

// Between downloads the port's own read notifier runs on this thread's event loop and reports a
// pulled cable as an error. Qt sometimes reports a harmless empty read the same way, so only a
// line that the system also calls hung up counts as gone. A wait that ran out says nothing about the
// line; looking then would also clear the error that the wait in progress is about to read.
void SerialLink::WatchLine(std::function<void()> lost) {
    QObject::connect(&port_, &QSerialPort::errorOccurred, &port_,
                     [this, lost = std::move(lost)](QSerialPort::SerialPortError error) {
                         if (error == QSerialPort::NoError || error == QSerialPort::TimeoutError) return;
                         if (platform_->HungUp()) lost();
                     });
}

void SerialLink::ReadArrived(ReceiveQueue& queue) {
    // The port lives on this thread without an event loop: unless the wait has already done so, this
    // read is what moves the waiting bytes into the port's buffer.
    if (port_.bytesAvailable() == 0 && !port_.waitForReadyRead(0)) ThrowPortFailure();
    queue.Push(port_.readAll().toStdString());
}

void SerialLink::ThrowPortFailure() const {
    // A line that went away (device unplugged, the other end closed) shows up as a read, write or
    // resource error.
    switch (port_.error()) {
        case QSerialPort::NoError:
        case QSerialPort::TimeoutError:
        case QSerialPort::ReadError:
        case QSerialPort::WriteError:
        case QSerialPort::ResourceError:
            throw LineLost(port_.errorString());
        default:
            throw LinkError::PortFailed(Text(ErrorWords(port_.error())), Text(port_.errorString()));
    }
}

}  // namespace varnoki::download
