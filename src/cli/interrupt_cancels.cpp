#include "cli/interrupt_cancels.h"

#include <pthread.h>
#include <sys/signalfd.h>
#include <unistd.h>

#include <QSocketNotifier>
#include <system_error>

namespace varnoki::cli {

int MakeSignalDescriptor(const sigset_t& stopSignals) { return signalfd(-1, &stopSignals, SFD_CLOEXEC); }

InterruptCancels::InterruptCancels(std::function<void()> onInterrupt, SignalDescriptorMaker makeDescriptor)
    : onInterrupt_(std::move(onInterrupt)) {
    sigemptyset(&signals_);
    sigaddset(&signals_, SIGINT);
    sigaddset(&signals_, SIGTERM);
    pthread_sigmask(SIG_BLOCK, &signals_, &previousMask_);
    fd_ = makeDescriptor(signals_);
    if (fd_ >= 0) {
        notifier_ = std::make_unique<QSocketNotifier>(fd_, QSocketNotifier::Read);
        QObject::connect(notifier_.get(), &QSocketNotifier::activated, &receiver_, [this] {
            signalfd_siginfo info;
            [[maybe_unused]] const ssize_t count = read(fd_, &info, sizeof info);
            onInterrupt_();
        });
        return;
    }
    try {
        waiter_ = std::thread([this] { WaitForSignals(); });
    } catch (const std::system_error&) {
        // Nothing can catch the signals: let them end the program as they would without us,
        // rather than have Ctrl+C do nothing at all.
        pthread_sigmask(SIG_SETMASK, &previousMask_, nullptr);
    }
}

InterruptCancels::~InterruptCancels() {
    notifier_.reset();
    if (fd_ >= 0) close(fd_);
    if (waiter_.joinable()) {
        stopping_ = true;
        // Aimed at the waiting thread alone, which has the signal blocked and takes it in sigwait.
        pthread_kill(waiter_.native_handle(), SIGTERM);
        waiter_.join();
    }
    pthread_sigmask(SIG_SETMASK, &previousMask_, nullptr);
}

void InterruptCancels::WaitForSignals() {
    for (;;) {
        int signal = 0;
        if (sigwait(&signals_, &signal) != 0) continue;
        if (stopping_) return;
        QMetaObject::invokeMethod(
            &receiver_, [this] { onInterrupt_(); }, Qt::QueuedConnection);
    }
}

}  // namespace varnoki::cli
