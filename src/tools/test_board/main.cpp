// varnoki-board-sim: the test board, which answers the download exchange like the real board, so the
// download can be tried and tested without one. It makes a pseudo-terminal (or opens the serial port it is given),
// prints the device to download to, and stores every image it receives.

#include <QCommandLineParser>
#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <cstdio>
#include <cstdlib>
#include <memory>

#include "core/download/serial_link.h"
#include "testboard/fd_link.h"
#include "testboard/pseudo_terminal.h"
#include "testboard/test_board.h"

using namespace varnoki::download;
using namespace varnoki::testboard;

namespace {

// Flushes after every line so that a program reading this output through a pipe sees each line as
// soon as it is said. The download screenshot tool, for one, waits for the first line to learn the
// device.
void Say(const QString& line) {
    std::fputs(qPrintable(line + u'\n'), stdout);
    std::fflush(stdout);
}

// Returns `fallback` only when the option is absent. A given value that is not a whole number, or
// is below zero, ends the program with status 2. So `--silent-after` can never be set to -1 from
// the command line; leaving it out keeps the board answering.
int ReadCount(const QCommandLineParser& parser, const QString& name, int fallback) {
    if (!parser.isSet(name)) return fallback;
    bool ok = false;
    const int value = parser.value(name).toInt(&ok);
    if (!ok || value < 0) {
        std::fprintf(stderr, "varnoki-board-sim: --%s 需要一個非負整數\n", qPrintable(name));
        std::exit(2);
    }
    return value;
}

// `idleLimit` keeps its default of 1000 ms, since no option sets it.
BoardOptions ReadOptions(const QCommandLineParser& parser) {
    BoardOptions options;
    options.wireSpeed = parser.isSet("wire-speed");
    options.faults.rejectSends = ReadCount(parser, "reject", 0);
    options.faults.corruptReplies = ReadCount(parser, "corrupt", 0);
    options.faults.refuseGoAhead = parser.isSet("refuse-go-ahead");
    options.faults.silentAfterStep = ReadCount(parser, "silent-after", -1);
    options.faults.hangUpAfterBlock = ReadCount(parser, "hang-up-after-block", 0);
    return options;
}

// `number` counts only completed transfers from 1, giving image-1.bas, image-2.bas and so on. A
// file of that name is truncated and overwritten. A failed open or a short write is reported on
// stdout, and the board goes on serving.
void SaveImage(const QString& directory, int number, const QByteArray& image) {
    const QString name = QDir(directory).filePath(QStringLiteral("image-%1.bas").arg(number));
    QFile file(name);
    if (!file.open(QIODevice::WriteOnly | QIODevice::Truncate) || file.write(image) != image.size()) {
        Say(QStringLiteral("無法寫入 %1：%2").arg(name, file.errorString()));
        return;
    }
    Say(QStringLiteral("已收到 %1 字節，存為 %2").arg(image.size()).arg(name));
}

}  // namespace

int main(int argc, char** argv) {
    QCoreApplication app(argc, argv);
    QCommandLineParser parser;
    parser.setApplicationDescription(
        QStringLiteral("測試板：像控制板一樣回應下載。第一行輸出的是要下載到的串口設備。"));
    parser.addHelpOption();
    parser.addOptions({
        {"device", QStringLiteral("用這個串口代替新建的虛擬終端"), "PATH"},
        {"save-dir", QStringLiteral("收到的映像存為 DIR/image-N.bas（默認：當前目錄）"), "DIR", "."},
        {"once", QStringLiteral("只服務一次下載，然後結束")},
        {"wire-speed", QStringLiteral("按 115200 波特的真實速度回應")},
        {"reject", QStringLiteral("每一幀的前 N 次發送都拒收"), "N"},
        {"corrupt", QStringLiteral("自己的每一幀先發送 N 次錯誤的校驗"), "N"},
        {"refuse-go-ahead", QStringLiteral("不給許可（回覆 AA AB）")},
        {"silent-after", QStringLiteral("第 STEP 步（0 到 4）之後不再回應"), "STEP"},
        {"hang-up-after-block", QStringLiteral("收到第 K 塊後掛斷並結束"), "K"},
    });
    parser.process(app);
    const BoardOptions options = ReadOptions(parser);
    const QString saveDir = parser.value("save-dir");

    // Declared before `link`, so it is destroyed after it. The `FdLink` made below reads the
    // pseudo-terminal's board descriptor, which must outlive it.
    std::unique_ptr<PseudoTerminal> pty;
    std::unique_ptr<ByteLink> link;
    try {
        if (parser.isSet("device")) {
            link = std::make_unique<SerialLink>(parser.value("device"));
            // The first line printed is always the device to download to.
            Say(parser.value("device"));
        } else {
            pty = std::make_unique<PseudoTerminal>();
            link = std::make_unique<FdLink>(pty->BoardFd());
            Say(pty->DevicePath());
        }
    } catch (const std::exception& error) {
        std::fprintf(stderr, "varnoki-board-sim: %s\n", error.what());
        return 1;
    }

    TestBoard board(*link, options);
    int received = 0;
    for (;;) {
        BoardSession session;
        try {
            // If no transfer begins within the 24-hour wait, `Silent` is thrown and the loop
            // simply waits again. A cancelled or failed link ends the program with status 1.
            session = board.ServeOne(std::chrono::hours(24));
        } catch (const LinkError& error) {
            if (error.kind() == LinkError::Kind::Silent) continue;
            std::fprintf(stderr, "varnoki-board-sim: %s\n", error.what());
            return 1;
        }
        // Violations are printed whatever way the session ended, before its outcome.
        for (const QString& violation : session.violations) Say(QStringLiteral("協議錯誤：") + violation);
        switch (session.end) {
            case BoardSession::End::Completed:
                SaveImage(saveDir, ++received, session.image);
                break;
            case BoardSession::End::Refused:
                Say(QStringLiteral("已拒絕許可"));
                break;
            case BoardSession::End::Abandoned:
                Say(QStringLiteral("下載中斷"));
                break;
            // A hang-up ends the program even without `--once`.
            case BoardSession::End::HangUp:
                Say(QStringLiteral("收到第 %1 塊後掛斷").arg(options.faults.hangUpAfterBlock));
                return 0;
        }
        // With `--once` on a pseudo-terminal, the program waits up to 5 s for the host to close
        // its side before it exits. On a serial device it returns at once.
        if (parser.isSet("once")) {
            if (pty) pty->WaitForPortClosed(std::chrono::seconds(5));
            return 0;
        }
    }
}
