#pragma once

// Makes any Qt warning a failure, as QT_FATAL_WARNINGS=1 would, but reported instead of aborting.
// The offscreen platform that the tests run on says on its own that it cannot pass size hints to a
// window system, raise a window or grab the keyboard; those three notes are about the platform, not
// the program, so they alone are let through.
//
// Qt Test listens only while a test function runs: FailOnQtWarnings() in init() (Qt Test forgets the
// rule after each function) and in initTestCase() where a test class does real work there. Around
// the tests (making the application, destroying what the tests left behind) the handler that
// VARNOKI_GUI_TEST_MAIN installs listens, and a warning there fails the program.

#include <QApplication>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <QTest>
#include <atomic>
#include <chrono>
#include <cstdio>
#include <filesystem>
#include <thread>

#if defined(__SANITIZE_ADDRESS__)
#define VARNOKI_CHECKS_LEAKS 1
#elif defined(__has_feature)
#if __has_feature(address_sanitizer)
#define VARNOKI_CHECKS_LEAKS 1
#endif
#endif
#ifdef VARNOKI_CHECKS_LEAKS
#include <sanitizer/lsan_interface.h>
#endif

namespace varnoki::gui::testing {

inline const QString kPlatformsOwnNote =
    QStringLiteral("This plugin does not support (propagateSizeHints\\(\\)|raise\\(\\)|grabbing the keyboard)");

inline void FailOnQtWarnings() {
    static const QRegularExpression kAnyButThePlatformsOwnNotes(QStringLiteral("^(?!%1$)").arg(kPlatformsOwnNote));
    QTest::failOnWarning(kAnyButThePlatformsOwnNotes);
}

inline std::atomic<bool> warnedOutsideTests{false};
inline QtMessageHandler handlerBeforeOurs = nullptr;

inline void NoteQtWarningsOutsideTests(QtMsgType type, const QMessageLogContext& context, const QString& message) {
    static const QRegularExpression kPlatformNote(QStringLiteral("^%1$").arg(kPlatformsOwnNote));
    if ((type == QtWarningMsg || type == QtCriticalMsg) && !kPlatformNote.match(message).hasMatch()) {
        warnedOutsideTests = true;
    }
    if (handlerBeforeOurs) {
        handlerBeforeOurs(type, context, message);
    } else {
        std::fprintf(stderr, "%s\n", qUtf8Printable(qFormatLogMessage(type, context, message)));
    }
}

// Qt warns at start-up without a private runtime folder, and a test must not depend on the session it
// is started from.
inline void EnsureRuntimeFolder() {
    if (qEnvironmentVariableIsSet("XDG_RUNTIME_DIR")) return;
    static QTemporaryDir folder;
    qputenv("XDG_RUNTIME_DIR", folder.path().toLocal8Bit());
}

// The tests run on the offscreen platform unless QT_QPA_PLATFORM names another: they must pass on a
// real X server as well (QT_QPA_PLATFORM=xcb under xvfb-run), where windows are activated, focused and
// exposed the way a pupil's desktop does it.
inline void EnsureTestPlatform() {
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
}

inline void ListenForQtWarningsOutsideTests() {
    handlerBeforeOurs = qInstallMessageHandler(NoteQtWarningsOutsideTests);
}

// The test program's exit code, failed as well when Qt warned outside the test functions.
inline int ResultWithQtWarningsOutsideTests(int result) {
    if (!warnedOutsideTests) return result;
    std::fputs("FAIL!  : Qt warned outside the test functions (the warning is above)\n", stderr);
    return result != 0 ? result : 1;
}

// LeakSanitizer's check at exit stops every thread and reads its stack and thread-local storage. The
// threads Qt and its plugins start (the thread pool, the printing and sound back ends, D-Bus) wind
// down while the program ends; one caught half-way out, its storage already freed, crashes the
// checker itself ("Tracer caught signal 11") though nothing leaked, now and then. So a sanitized GUI
// test checks for leaks here instead: after the application is gone and the threads it stopped have
// left, with those that stay parked. The check at exit then stands down (it runs once per process).
inline void CheckLeaksOnceThreadsSettle() {
#ifdef VARNOKI_CHECKS_LEAKS
    namespace fs = std::filesystem;
    const auto threads = [] {
        std::error_code error;
        const auto count = std::distance(fs::directory_iterator("/proc/self/task", error), fs::directory_iterator());
        return error ? -1 : count;
    };
    // Settled: one thread left, or the same number for 100 ms; at most two seconds.
    auto last = threads();
    for (int waited = 0, still = 0; last > 1 && still < 100 && waited < 2000; waited += 10) {
        std::this_thread::sleep_for(std::chrono::milliseconds(10));
        const auto now = threads();
        still = now == last ? still + 10 : 0;
        last = now;
    }
    __lsan_do_leak_check();
#endif
}

}  // namespace varnoki::gui::testing

// QTEST_MAIN, with the application made and destroyed while warnings are listened for.
#define VARNOKI_GUI_TEST_MAIN(TestObject)                                       \
    int main(int argc, char* argv[]) {                                          \
        varnoki::gui::testing::EnsureRuntimeFolder();                           \
        varnoki::gui::testing::EnsureTestPlatform();                            \
        varnoki::gui::testing::ListenForQtWarningsOutsideTests();               \
        int result = 0;                                                         \
        {                                                                       \
            QApplication application(argc, argv);                               \
            application.setAttribute(Qt::AA_Use96Dpi, true);                    \
            TestObject test;                                                    \
            result = QTest::qExec(&test, argc, argv);                           \
        }                                                                       \
        varnoki::gui::testing::CheckLeaksOnceThreadsSettle();                   \
        return varnoki::gui::testing::ResultWithQtWarningsOutsideTests(result); \
    }
