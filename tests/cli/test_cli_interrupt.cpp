/*
 * Checks that an InterruptCancels guard runs its callback exactly once when SIGINT or SIGTERM is
 * sent to the process. It checks this both with MakeSignalDescriptor and with a maker that fails.
 * The callback arrives through the Qt event loop, so every case shares one QCoreApplication that
 * is created on first use.
 */
#include <gtest/gtest.h>
#include <signal.h>
#include <unistd.h>

#include <QCoreApplication>
#include <QElapsedTimer>
#include <cerrno>

#include "cli/interrupt_cancels.h"

using namespace varnoki::cli;

namespace {

QCoreApplication& Application() {
    static int argc = 1;
    static char name[] = "test";
    static char* argv[] = {name, nullptr};
    static QCoreApplication application(argc, argv);
    return application;
}

// Fails the way a process out of file descriptors would, with errno EMFILE and -1, so the callback
// must still arrive without a descriptor.
int NoDescriptorLeft(const sigset_t&) {
    errno = EMFILE;
    return -1;
}

// How many times the guard's callback ran after `signal` was sent to the whole process.
int CallsAfter(int signal, SignalDescriptorMaker makeDescriptor) {
    int calls = 0;
    InterruptCancels guard([&calls] { ++calls; }, makeDescriptor);
    kill(getpid(), signal);
    QElapsedTimer waited;
    waited.start();
    while (calls == 0 && waited.elapsed() < 5000) QCoreApplication::processEvents(QEventLoop::WaitForMoreEvents, 50);
    return calls;
}

}  // namespace

TEST(InterruptCancels, CtrlCAndTerminationReachTheTransferWithOrWithoutASignalDescriptor) {
    Application();
    const struct {
        const char* name;
        SignalDescriptorMaker makeDescriptor;
    } ways[] = {{"signal descriptor", MakeSignalDescriptor}, {"no descriptor left", NoDescriptorLeft}};
    for (const auto& way : ways) {
        for (const int signal : {SIGINT, SIGTERM}) {
            SCOPED_TRACE(std::string(way.name) + " " + std::to_string(signal));
            EXPECT_EQ(CallsAfter(signal, way.makeDescriptor), 1);
        }
    }
}
