#pragma once

// What the serial link needs from the system beneath QSerialPort: a wait for received bytes that
// another thread can end, a wait until written bytes have left the port, and the words for a port
// that could not be opened. Two implementations, one chosen when building: Linux terminal calls,
// and one that needs nothing but QSerialPort for systems without them.

#include <QSerialPort>
#include <QString>
#include <chrono>
#include <memory>

#include "core/download/byte_link.h"
#include "core/download/wait_end.h"

namespace varnoki::download {

class SerialPlatform {
public:
    virtual ~SerialPlatform() = default;

    // The port's thread. Until the port has something to read (or an error that the read will
    // report), until Wake(), or until the deadline.
    virtual WaitEnd WaitReadable(std::chrono::steady_clock::time_point deadline) = 0;
    // Any thread. Sticky: the wait in progress and every later one end as Woken.
    virtual void Wake() = 0;
    virtual bool Woken() const = 0;

    // The port's thread, after the port has taken a write: returns once the bytes have left it, as
    // far as the system can tell. Throws LinkError::Kind::PortFailed.
    virtual void WaitUntilSent() = 0;

    // The port's thread, after the port reported an error: whether the line has gone away for good
    // (unplugged, the other end closed) rather than failed one read.
    virtual bool HungUp() const = 0;

    // What the user is told when opening `portName` failed with QSerialPort::PermissionError.
    virtual QString PermissionFailure(const QString& portName) const = 0;
};

// The platform for `port`, which must outlive it.
std::unique_ptr<SerialPlatform> MakeSerialPlatform(QSerialPort& port);

// A port that has gone away (unplugged, the other end closed) often reports a stale system text;
// this says what it means instead, and keeps the system's text for the log.
inline LinkError LineLost(const QString& systemText = {}) {
    return LinkError::PortFailed("串口連接中斷（設備已拔出或已關閉）", systemText.toStdString());
}

}  // namespace varnoki::download
