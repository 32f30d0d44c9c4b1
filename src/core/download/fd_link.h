#pragma once

// A link over a raw file descriptor, such as the board's end of a pseudo-terminal. The descriptor
// stays owned by the caller.

#include "core/download/queued_link.h"
#include "core/download/wake_pipe.h"

namespace varnoki::download {

class FdLink final : public QueuedLink {
public:
    explicit FdLink(int fd) : fd_(fd) {}

    void SendByte(std::uint8_t byte) override;
    void ClearLink() override;

protected:
    WaitEnd WaitReadable(std::chrono::steady_clock::time_point deadline) override {
        return cancel_.WaitReadable(fd_, deadline);
    }
    void Wake() override { cancel_.Wake(); }
    bool Woken() const override { return cancel_.Woken(); }
    void ReadArrived(ReceiveQueue& queue) override;

private:
    int fd_;
    WakePipe cancel_;
};

}  // namespace varnoki::download
