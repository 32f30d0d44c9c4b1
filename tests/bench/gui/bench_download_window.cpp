// bench_download_window: whether the desktop program stays responsive while the download window
// sends an 8 KiB program to varnoki-board-sim answering at the real speed of a 115200-baud line. A
// 10 ms timer ticks on the GUI thread throughout; the largest gap between two ticks is how long a
// click or a repaint could have had to wait. Also the transfer's time against the protocol's floor.
// Run it under xvfb-run (or with QT_QPA_PLATFORM=offscreen). On a busy machine the gaps measure the
// scheduler as much as the program; the GUI thread's own CPU time, in all and for the longest single
// event, tells them apart.

#include <sys/resource.h>
#include <time.h>

#include <QApplication>
#include <QComboBox>
#include <QElapsedTimer>
#include <QPlainTextEdit>
#include <QProcess>
#include <QPushButton>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>
#include <algorithm>
#include <cstdio>
#include <vector>

#include "core/download/exchange.h"
#include "core/download/image_file.h"
#include "gui/common/application_look.h"
#include "gui/common/prompts.h"
#include "gui/download/download_window.h"
#include "gui/download/download_window_names.h"

using namespace varnoki;

namespace {

constexpr int kImageLength = 8192;
constexpr int kTickMs = 10;

double ThreadCpuMs() {
    rusage usage{};
    getrusage(RUSAGE_THREAD, &usage);
    const auto ms = [](const timeval& t) { return double(t.tv_sec) * 1000 + double(t.tv_usec) / 1000; };
    return ms(usage.ru_utime) + ms(usage.ru_stime);
}

// Program text whose image is exactly kImageLength bytes: records of 64 bytes (6 of line number and
// address, a 58-byte quoted statement), then one shorter record, then the 3-byte end marker.
QString ProgramOfImageLength(int length) {
    QStringList lines;
    int left = length - 3;
    for (int number = 10; left > 0; number += 10) {
        const int record = std::min(left, 64);
        lines << QStringLiteral("%1 REM \"%2\"").arg(number).arg(QString(record - 8, QLatin1Char('A')));
        left -= record;
    }
    return lines.join(QLatin1Char('\n'));
}

double ThreadCpuNowMs() {
    timespec now{};
    clock_gettime(CLOCK_THREAD_CPUTIME_ID, &now);
    return double(now.tv_sec) * 1000 + double(now.tv_nsec) / 1e6;
}

// Notes the GUI thread's CPU time spent on the costliest single event it handled: what the
// program itself can keep a click waiting, whatever else the machine is doing.
class TimedApplication : public QApplication {
public:
    using QApplication::QApplication;
    bool notify(QObject* receiver, QEvent* event) override {
        if (depth_++ > 0) {
            const bool handled = QApplication::notify(receiver, event);
            --depth_;
            return handled;
        }
        const double before = ThreadCpuNowMs();
        const bool handled = QApplication::notify(receiver, event);
        --depth_;
        const double spent = ThreadCpuNowMs() - before;
        if (measuring && spent > longestEventMs) {
            longestEventMs = spent;
            longestEvent = QStringLiteral("%1 to %2").arg(int(event->type())).arg(receiver->metaObject()->className());
        }
        return handled;
    }
    bool measuring = false;
    double longestEventMs = 0;
    QString longestEvent;

private:
    int depth_ = 0;
};

// Ticks every kTickMs and keeps the time between ticks.
class Ticker {
public:
    Ticker() {
        timer_.setTimerType(Qt::PreciseTimer);
        QObject::connect(&timer_, &QTimer::timeout, [this] {
            gaps_.push_back(sinceTick_.nsecsElapsed() / 1e6);
            sinceTick_.restart();
        });
    }
    void Start() {
        sinceTick_.start();
        timer_.start(kTickMs);
    }
    void Stop() { timer_.stop(); }

    QString Summary() const {
        std::vector<double> gaps = gaps_;
        std::sort(gaps.begin(), gaps.end());
        const auto late = std::count_if(gaps.begin(), gaps.end(), [](double gap) { return gap > 16; });
        return QStringLiteral("%1 ticks, largest gap %2 ms, 99th percentile %3 ms, median %4 ms, %5 gaps over 16 ms")
            .arg(gaps.size())
            .arg(gaps.back(), 0, 'f', 2)
            .arg(gaps[gaps.size() * 99 / 100], 0, 'f', 2)
            .arg(gaps[gaps.size() / 2], 0, 'f', 2)
            .arg(late);
    }

private:
    QTimer timer_;
    QElapsedTimer sinceTick_;
    std::vector<double> gaps_;
};

}  // namespace

int main(int argc, char* argv[]) {
    TimedApplication application(argc, argv);
    gui::PrepareApplicationLook();

    const QString program = ProgramOfImageLength(kImageLength);
    std::vector<std::string> lines;
    for (const QString& line : program.split(QLatin1Char('\n'))) lines.push_back(line.toStdString());
    if (download::PrepareImageForDownload(lines).bytes.size() != kImageLength) {
        std::fprintf(stderr, "the program's image is not %d bytes\n", kImageLength);
        return 1;
    }

    QTemporaryDir saveDir;
    QProcess board;
    board.start(
        QApplication::applicationDirPath() + QStringLiteral("/varnoki-board-sim"),
        {QStringLiteral("--wire-speed"), QStringLiteral("--once"), QStringLiteral("--save-dir"), saveDir.path()});
    if (!board.waitForReadyRead(5000)) {
        std::fprintf(stderr, "varnoki-board-sim did not start\n");
        return 1;
    }
    const QString device = QString::fromUtf8(board.readLine()).trimmed();

    gui::Prompts prompts;
    prompts.SetScripted(true);
    gui::DownloadWindow window(prompts);
    window.findChild<QPlainTextEdit*>(QLatin1String(gui::kProgramToSend))->setPlainText(program);
    window.findChild<QComboBox*>(QLatin1String(gui::kPortBox))->setEditText(device);
    window.show();
    if (!QTest::qWaitForWindowExposed(&window)) return 1;
    window.findChild<QPushButton*>(QLatin1String(gui::kOpenPortButton))->click();
    if (!QTest::qWaitFor([&] { return window.Session().CurrentState() == download::PortSession::State::Open; })) {
        std::fprintf(stderr, "the port did not open: %s\n", qPrintable(prompts.TakeShown().join(' ')));
        return 1;
    }

    // The same timer with the window idle first: what the machine itself costs the GUI thread.
    Ticker idle;
    idle.Start();
    QTest::qWait(3000);
    idle.Stop();

    Ticker busy;
    QElapsedTimer transfer;
    bool finished = false;
    QObject::connect(&window.Session(), &download::PortSession::finished, [&] {
        finished = true;
        busy.Stop();
    });
    const double cpuBefore = ThreadCpuMs();
    application.measuring = true;
    busy.Start();
    transfer.start();
    window.findChild<QPushButton*>(QLatin1String(gui::kStartDownloadButton))->click();
    static_cast<void>(QTest::qWaitFor([&] { return finished; }, 60000));  // `finished` is checked below
    const double seconds = transfer.nsecsElapsed() / 1e9;
    const double guiCpuMs = ThreadCpuMs() - cpuBefore;
    application.measuring = false;
    const QStringList shown = prompts.TakeShown();
    if (!finished || shown != QStringList{QStringLiteral("%1字節數據發送成功").arg(kImageLength)}) {
        std::fprintf(stderr, "the transfer failed: %s\n", qPrintable(shown.join(' ')));
        return 1;
    }

    const double floor = std::chrono::duration<double>(download::ExchangeFloor(kImageLength)).count();
    std::printf("a %d ms timer on the GUI thread, window idle:   %s\n", kTickMs, qPrintable(idle.Summary()));
    std::printf("a %d ms timer on the GUI thread, %d-byte download: %s\n", kTickMs, kImageLength,
                qPrintable(busy.Summary()));
    std::printf("GUI thread CPU time during the download: %.1f ms (%.2f %% of it); the costliest event %.2f ms (%s)\n",
                guiCpuMs, guiCpuMs / (seconds * 10), application.longestEventMs, qPrintable(application.longestEvent));
    std::printf("download from the click to the outcome: %.3f s, floor %.3f s, %.2f %% over the floor\n", seconds,
                floor, (seconds / floor - 1) * 100);
    board.waitForFinished(10000);
    return 0;
}
