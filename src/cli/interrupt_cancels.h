#pragma once

// Ctrl+C or a termination request cancels the transfer instead of killing the program in the
// middle of it: the worker ends, the port closes, and the outcome is printed.

#include <signal.h>

#include <QObject>
#include <atomic>
#include <functional>
#include <memory>
#include <thread>

class QSocketNotifier;

namespace varnoki::cli {

// A descriptor that becomes readable when one of `stopSignals` arrives, or -1 when none can be made.
using SignalDescriptorMaker = int (*)(const sigset_t& stopSignals);
int MakeSignalDescriptor(const sigset_t& stopSignals);

class InterruptCancels {
public:
    // From now on SIGINT and SIGTERM call `onInterrupt` on this thread's event loop. The signals
    // are blocked first, so threads started later inherit the mask and they all arrive here.
    explicit InterruptCancels(std::function<void()> onInterrupt,
                              SignalDescriptorMaker makeDescriptor = MakeSignalDescriptor);
    ~InterruptCancels();
    InterruptCancels(const InterruptCancels&) = delete;
    InterruptCancels& operator=(const InterruptCancels&) = delete;

private:
    void WaitForSignals();

    std::function<void()> onInterrupt_;
    sigset_t signals_;
    sigset_t previousMask_;
    QObject receiver_;  // carries a call from the waiting thread to this thread
    int fd_ = -1;
    std::unique_ptr<QSocketNotifier> notifier_;
    // Without a descriptor (the process has run out of them), a thread waits for the signals.
    std::thread waiter_;
    std::atomic<bool> stopping_{false};
};

}  // namespace varnoki::cli
