#pragma once

// A link over a raw file descriptor, such as the board's end of a pseudo-terminal. The descriptor
// stays owned by the caller.

#include "core/download/queued_link.h"
#include "core/download/wake_pipe.h"

namespace varnoki::testboard {

class FdLink final : public download::QueuedLink {
public:
    explicit FdLink(int fd) : fd_(fd) {}

    void SendByte(std::uint8_t byte) override;
    void ClearLink() override;

protected:
    download::WaitEnd WaitReadable(std::chrono::steady_clock::time_point deadline) override {
        return cancel_.WaitReadable(fd_, deadline);
    }
    void Wake() override { cancel_.Wake(); }
    bool Woken() const override { return cancel_.Woken(); }
    void ReadArrived(download::ReceiveQueue& queue) override;

private:
    int fd_;
    download::WakePipe cancel_;
};

}  // namespace varnoki::testboard
