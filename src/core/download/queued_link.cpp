/*
 * Hands out queued bytes first, and waits on the connection only when the queue is empty; what a
 * readable wait brings is moved into the queue and looked at again, so one deadline covers the
 * whole call.
 */
#include "core/download/queued_link.h"

namespace varnoki::download {

std::uint8_t QueuedLink::ReceiveByte(std::chrono::milliseconds timeout) {
    const auto deadline = std::chrono::steady_clock::now() + timeout;
    for (;;) {
        // Checked before the queue, so a cancelled link throws even while bytes are waiting.
        ThrowIfCancelled();
        if (auto byte = received_.TryPop()) return *byte;
        switch (WaitReadable(deadline)) {
            case WaitEnd::Woken:
                ThrowIfCancelled();
                break;
            case WaitEnd::Deadline:
                throw LinkError::Silent();
            case WaitEnd::Readable:
                ReadArrived(received_);
                break;
        }
    }
}

void QueuedLink::ThrowIfCancelled() const {
    if (Woken()) throw LinkError::Cancelled();
}

void QueuedLink::DropReceived() { received_.Clear(); }

void QueuedLink::KeepReceived(const std::string& bytes) {
    if (!bytes.empty()) received_.Push(bytes);
}

}  // namespace varnoki::download
