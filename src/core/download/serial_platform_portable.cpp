// The serial link's waits with nothing but QSerialPort, for systems without Linux terminal calls.
// A wait for received bytes cannot be woken from another thread here, so it waits in short slices
// and looks at the wake flag between them; and "sent" means the system has taken the byte.

#include <QElapsedTimer>
#include <algorithm>
#include <atomic>

#include "core/download/serial_platform.h"

namespace varnoki::download {
namespace {

using namespace std::chrono_literals;

// How soon a cancel ends a wait.
constexpr auto kSlice = 10ms;

class PortableSerialPlatform final : public SerialPlatform {
public:
    explicit PortableSerialPlatform(QSerialPort& port) : port_(port) {}

    WaitEnd WaitReadable(std::chrono::steady_clock::time_point deadline) override {
        for (;;) {
            if (woken_.load()) return WaitEnd::Woken;
            if (port_.bytesAvailable() > 0) return WaitEnd::Readable;
            const auto left = std::chrono::ceil<std::chrono::milliseconds>(deadline - std::chrono::steady_clock::now());
            if (left <= 0ms) return WaitEnd::Deadline;
            const auto slice = std::min<std::chrono::milliseconds>(left, kSlice);
            QElapsedTimer waited;
            waited.start();
            if (port_.waitForReadyRead(static_cast<int>(slice.count()))) return WaitEnd::Readable;
            // A port that has gone away fails the wait at once, often with no error or a stale one:
            // let the read find out.
            if (port_.error() != QSerialPort::TimeoutError || waited.elapsed() < slice.count() / 2) {
                return WaitEnd::Readable;
            }
            port_.clearError();
        }
    }
    void Wake() override { woken_.store(true); }
    bool Woken() const override { return woken_.load(); }

    void WaitUntilSent() override {
        port_.flush();
        if (port_.error() == QSerialPort::WriteError || port_.error() == QSerialPort::ResourceError) throw LineLost();
    }

    // Qt's error alone does not tell: a wake-up that finds nothing to read reports one too, and a
    // pseudo-terminal whose other end closed reports a read error, not a resource error. A line that
    // has gone fails a second look at once, where a live one merely has nothing to read. That look
    // reports its own error through the same signal, hence the guard.
    bool HungUp() const override {
        if (probing_) return false;
        probing_ = true;
        const bool gone = !port_.waitForReadyRead(0) && port_.error() != QSerialPort::TimeoutError;
        probing_ = false;
        if (!gone) port_.clearError();
        return gone;
    }

    QString PermissionFailure(const QString& portName) const override {
        return QStringLiteral("串口 %1 正在被別的程序使用，或沒有權限使用").arg(portName);
    }

private:
    QSerialPort& port_;
    std::atomic<bool> woken_{false};
    mutable bool probing_ = false;
};

}  // namespace

std::unique_ptr<SerialPlatform> MakeSerialPlatform(QSerialPort& port) {
    return std::make_unique<PortableSerialPlatform>(port);
}

}  // namespace varnoki::download
