// The serial link's waits on Linux: received bytes are waited for on the port's descriptor next to
// a wake pipe, and a sent byte until the terminal's output queue is empty.

#include <poll.h>
#include <sys/ioctl.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <thread>

#include "core/download/serial_platform.h"
#include "core/download/wake_pipe.h"

namespace varnoki::download {
namespace {

using namespace std::chrono_literals;

// One byte at 115200 baud, 8N1, is 10 bits: about 86.8 microseconds.
constexpr auto kByteTime = 87us;
// A byte normally leaves within one byte time; anything near this long means the port is stuck.
constexpr auto kSendAllowance = 100ms;

class PosixSerialPlatform final : public SerialPlatform {
public:
    explicit PosixSerialPlatform(QSerialPort& port) : port_(port) {}

    WaitEnd WaitReadable(std::chrono::steady_clock::time_point deadline) override {
        return wake_.WaitReadable(static_cast<int>(port_.handle()), deadline);
    }
    void Wake() override { wake_.Wake(); }
    bool Woken() const override { return wake_.Woken(); }

    // tcdrain() would wait for the queue too, but it has no time limit and hangs on dead ports.
    void WaitUntilSent() override {
        const auto deadline = std::chrono::steady_clock::now() + kSendAllowance;
        for (;;) {
            int queued = 0;
            if (ioctl(static_cast<int>(port_.handle()), TIOCOUTQ, &queued) != 0) throw LineLost();
            if (queued <= 0) return;
            if (std::chrono::steady_clock::now() >= deadline) {
                throw LinkError::PortFailed("串口送不出數據：發送緩衝一直沒有清空");
            }
            std::this_thread::sleep_for(std::max<std::chrono::microseconds>(50us, queued * kByteTime));
        }
    }

    bool HungUp() const override {
        pollfd line{static_cast<int>(port_.handle()), POLLIN, 0};
        return poll(&line, 1, 0) > 0 && (line.revents & (POLLHUP | POLLERR | POLLNVAL)) != 0;
    }

    // Qt reports a held lock, a busy device and missing rights all alike; only the device's access
    // rights tell the user which of the two remedies applies.
    QString PermissionFailure(const QString& portName) const override {
        const QString path = portName.startsWith(u'/') ? portName : QStringLiteral("/dev/") + portName;
        if (access(path.toLocal8Bit().constData(), R_OK | W_OK) != 0 && errno == EACCES) {
            return QStringLiteral(
                       "沒有權限使用串口 %1：請在終端執行 sudo usermod -aG dialout $USER 把自己加入 "
                       "dialout 組，然後註銷再重新登錄（新登錄後才生效）")
                .arg(portName);
        }
        return QStringLiteral("串口 %1 正在被別的程序使用").arg(portName);
    }

private:
    QSerialPort& port_;
    WakePipe wake_;
};

}  // namespace

std::unique_ptr<SerialPlatform> MakeSerialPlatform(QSerialPort& port) {
    return std::make_unique<PosixSerialPlatform>(port);
}

}  // namespace varnoki::download
