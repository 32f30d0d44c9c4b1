#pragma once

// The receive side every link shares: received bytes wait in a queue, and a byte that is not there
// yet is waited for on the connection itself, with a time limit, and cancellable from another
// thread. How that wait is done belongs to the connection.

#include <chrono>

#include "core/download/byte_link.h"
#include "core/download/receive_queue.h"
#include "core/download/wait_end.h"

namespace varnoki::download {

class QueuedLink : public ByteLink {
public:
    std::uint8_t ReceiveByte(std::chrono::milliseconds timeout) final;
    void Cancel() final { Wake(); }

protected:
    // Throws LinkError::Kind::Cancelled once Cancel() has been called.
    void ThrowIfCancelled() const;
    void DropReceived();
    // Queues bytes a subclass came by outside ReadArrived.
    void KeepReceived(const std::string& bytes);

    // Blocks until the connection has something to read, Wake() is called, or the deadline.
    virtual WaitEnd WaitReadable(std::chrono::steady_clock::time_point deadline) = 0;
    // Any thread. Sticky: the wait in progress and every later one end as Woken.
    virtual void Wake() = 0;
    virtual bool Woken() const = 0;
    // Called when the connection is readable: moves what has arrived into `queue`, or throws
    // LinkError::Kind::PortFailed when the other end is gone.
    virtual void ReadArrived(ReceiveQueue& queue) = 0;

private:
    ReceiveQueue received_;
};

}  // namespace varnoki::download
