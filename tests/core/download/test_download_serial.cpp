// The serial link and the whole transfer through a real QSerialPort, on a pseudo-terminal with the
// test board at the other end.

#include <gtest/gtest.h>
#include <poll.h>
#include <unistd.h>

#include <QEventLoop>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <QTimer>
#include <thread>

#include "board_run.h"
#include "core/download/frame.h"
#include "core/download/image_file.h"
#include "core/download/serial_link.h"
#include "core/download/transfer_engine.h"
#include "pty_board.h"
#include "qt_application.h"
#include "testboard/fd_link.h"
#include "testboard/pseudo_terminal.h"

using namespace varnoki::download;
using namespace varnoki::download::testing;
using namespace std::chrono_literals;

namespace {

// Writes into the board's end of the pseudo-terminal, so the bytes reach the link as if the board
// had sent them. A short write fails the test.
void WriteToPort(const PseudoTerminal& pty, std::string_view bytes) {
    ASSERT_EQ(write(pty.BoardFd(), bytes.data(), bytes.size()), static_cast<ssize_t>(bytes.size()));
}

// Runs an operation that must throw LinkError and returns the error's kind. If nothing is thrown,
// a failure is recorded first, so returning Cancelled cannot make a test that expects Cancelled
// pass.
LinkError::Kind KindOfFailure(const std::function<void()>& operation) {
    try {
        operation();
    } catch (const LinkError& error) {
        return error.kind();
    }
    ADD_FAILURE() << "no LinkError";
    return LinkError::Kind::Cancelled;
}

// Opening a SerialLink is expected to throw PortFailed. The error's text is returned so the caller
// can compare it word for word. If the port opens, a failure is recorded and the empty string is
// returned.
std::string OpenFailure(const QString& port) {
    try {
        SerialLink link(port);
    } catch (const LinkError& error) {
        EXPECT_EQ(error.kind(), LinkError::Kind::PortFailed);
        return error.what();
    }
    ADD_FAILURE() << "opened " << port.toStdString();
    return {};
}

// The system's texts are English words; the program's own never hold one, a port's name aside.
bool HoldsEnglishWords(QString text, const QString& portName) {
    static const QRegularExpression kWord(QStringLiteral("[A-Za-z]{3,}"));
    // A word is three or more Latin letters. The port's name, RTS and DTR are removed first
    // because the program's own messages may name them, so only other English counts.
    return text.remove(portName).remove(QStringLiteral("RTS")).remove(QStringLiteral("DTR")).contains(kWord);
}

// Runs one whole transfer inside a local event loop. The finished signal stores the outcome and
// quits the loop, and the 10 s single shot ends the loop if finished never comes. Warnings are
// gathered only when a list is given. Without an outcome, a failure is recorded and a default
// TransferOutcome is returned.
TransferOutcome Transfer(const QByteArray& image, const QString& device, QStringList* warnings = nullptr) {
    TransferEngine engine;
    std::optional<TransferOutcome> outcome;
    QObject::connect(&engine, &TransferEngine::warning, [&](const QString& text) {
        if (warnings) *warnings << text;
    });
    QEventLoop loop;
    QObject::connect(&engine, &TransferEngine::finished, [&](const TransferOutcome& result) {
        outcome = result;
        loop.quit();
    });
    QTimer::singleShot(10s, &loop, &QEventLoop::quit);
    EXPECT_TRUE(engine.Start(image, device, 2s));
    loop.exec();
    EXPECT_TRUE(outcome.has_value()) << "the transfer did not finish";
    return outcome.value_or(TransferOutcome{});
}

}  // namespace

// Each test gets a fresh pseudo-terminal, and the application object exists before the test body
// opens any SerialLink.
class SerialLinkTest : public ::testing::Test {
protected:
    SerialLinkTest() { Application(); }
    PseudoTerminal pty;
};

TEST_F(SerialLinkTest, EveryByteValuePassesUnchangedBothWays) {
    SerialLink link(pty.DevicePath());
    std::string all;
    // All 256 byte values must arrive in order and unchanged, so the port may not translate,
    // swallow or add bytes in either direction.
    for (int value = 0; value < 256; ++value) all += static_cast<char>(value);
    WriteToPort(pty, all);
    for (int value = 0; value < 256; ++value) ASSERT_EQ(link.ReceiveByte(1s), value);

    // The bytes sent are ones a terminal line could alter: NUL, 0xFF, CR, LF, and XON and XOFF
    // (0x11, 0x13).
    for (const std::uint8_t byte : {0x00, 0xFF, 0x0D, 0x0A, 0x11, 0x13, 0x5A}) link.SendByte(byte);
    FdLink board(pty.BoardFd());
    for (const std::uint8_t byte : {0x00, 0xFF, 0x0D, 0x0A, 0x11, 0x13, 0x5A}) EXPECT_EQ(board.ReceiveByte(1s), byte);
}

// The board reads its end after each SendByte: the byte must be there, alone, the moment
// SendByte returns, not held back to go out with later ones.
TEST_F(SerialLinkTest, EveryByteIsOnTheLineAloneWhenSendByteReturns) {
    SerialLink link(pty.DevicePath());
    // The bytes come from a real encoded frame. Each one is checked on the board's side before the
    // next is sent.
    for (const std::uint8_t byte : EncodeFrame(std::vector<std::uint8_t>{0x5A, 0xA5, 0x00, 0x11, 0x13})) {
        link.SendByte(byte);
        pollfd board{pty.BoardFd(), POLLIN, 0};
        ASSERT_EQ(poll(&board, 1, 1000), 1) << "the byte did not reach the line";
        std::uint8_t arrived[16];
        // Up to 16 bytes are read but exactly 1 is expected, so a byte held back and sent together
        // with a later one fails here.
        ASSERT_EQ(read(pty.BoardFd(), arrived, sizeof arrived), 1);
        EXPECT_EQ(arrived[0], byte);
    }
}

TEST_F(SerialLinkTest, APortThatRefusesRtsAndDtrWorksButSaysSo) {
    SerialLink link(pty.DevicePath());
    // A pseudo-terminal has no modem lines, so the open succeeds and leaves a warning instead of
    // throwing. Only the start of the warning is compared because more text may follow the port's
    // name.
    EXPECT_TRUE(link.Warning().startsWith(QStringLiteral("串口 %1 不接受 RTS 和 DTR 設置").arg(pty.DevicePath())))
        << link.Warning().toStdString();
    link.SendByte(0x41);
    FdLink board(pty.BoardFd());
    EXPECT_EQ(board.ReceiveByte(1s), 0x41);
}

TEST_F(SerialLinkTest, AReplyThatArrivesWhileSendingIsKept) {
    SerialLink link(pty.DevicePath());
    // The board answers before our byte is out; then the line stays quiet.
    WriteToPort(pty, "k");
    link.SendByte(0x41);
    EXPECT_EQ(link.ReceiveByte(300ms), 'k');
}

TEST_F(SerialLinkTest, ClearLinkForgetsWhatArrivedBefore) {
    SerialLink link(pty.DevicePath());
    WriteToPort(pty, "abc");
    EXPECT_EQ(link.ReceiveByte(1s), 'a');
    // After 'a' is read, "bc" is still pending. ClearLink must drop those bytes, so the next read
    // returns 'z'.
    link.ClearLink();
    WriteToPort(pty, "z");
    EXPECT_EQ(link.ReceiveByte(1s), 'z');
}

TEST_F(SerialLinkTest, WaitsEndAtTheTimeLimitOrOnCancel) {
    SerialLink link(pty.DevicePath());
    auto started = std::chrono::steady_clock::now();
    // The 100 ms wait ends with Silent no sooner than its limit and well under a second.
    EXPECT_EQ(KindOfFailure([&] { link.ReceiveByte(100ms); }), LinkError::Kind::Silent);
    const auto waited = std::chrono::steady_clock::now() - started;
    EXPECT_GE(waited, 100ms);
    EXPECT_LT(waited, 1s);

    // Cancel is called from another thread 50 ms into a 10 s wait. The wait must end with
    // Cancelled within 2 s, and SendByte afterwards must also throw Cancelled, so the cancellation
    // stays on the link.
    std::thread canceller([&] {
        std::this_thread::sleep_for(50ms);
        link.Cancel();
    });
    started = std::chrono::steady_clock::now();
    EXPECT_EQ(KindOfFailure([&] { link.ReceiveByte(10s); }), LinkError::Kind::Cancelled);
    EXPECT_LT(std::chrono::steady_clock::now() - started, 2s);
    canceller.join();
    EXPECT_EQ(KindOfFailure([&] { link.SendByte(1); }), LinkError::Kind::Cancelled);
}

TEST_F(SerialLinkTest, AHungUpLineFailsAtOnceInsteadOfWaiting) {
    SerialLink link(pty.DevicePath());
    // With the board's end hung up, a 10 s read must fail with PortFailed almost at once, and so
    // must a send.
    pty.HangUp();
    const auto started = std::chrono::steady_clock::now();
    EXPECT_EQ(KindOfFailure([&] { link.ReceiveByte(10s); }), LinkError::Kind::PortFailed);
    EXPECT_LT(std::chrono::steady_clock::now() - started, 2s);
    EXPECT_EQ(KindOfFailure([&] { link.SendByte(1); }), LinkError::Kind::PortFailed);
}

// Between transfers nobody reads the port: the port's own notifier must still see a pulled cable.
TEST_F(SerialLinkTest, AHeldPortReportsAPulledCable) {
    SerialLink link(pty.DevicePath());
    bool lost = false;
    QEventLoop loop;
    link.WatchLine([&] {
        lost = true;
        loop.quit();
    });
    // A live line that delivers bytes nobody asked for is not lost.
    WriteToPort(pty, "stray");
    QTimer::singleShot(200, &loop, &QEventLoop::quit);
    loop.exec();
    EXPECT_FALSE(lost);

    // The zero-time single shot hangs up once the loop is running. The callback then has up to 2 s
    // to fire and quit the loop.
    QTimer::singleShot(0, [&] { pty.HangUp(); });
    QTimer::singleShot(2000, &loop, &QEventLoop::quit);
    loop.exec();
    EXPECT_TRUE(lost);
}

TEST_F(SerialLinkTest, OpenFailuresSayWhatIsWrong) {
    EXPECT_EQ(OpenFailure("/dev/varnoki-no-such-port"), "找不到串口 /dev/varnoki-no-such-port");
    // While this link holds the pseudo-terminal, a second open of the same device must fail with
    // the in-use message. Its wording depends on VARNOKI_PORTABLE_SERIAL.
    SerialLink first(pty.DevicePath());
#ifdef VARNOKI_PORTABLE_SERIAL
    // Without the device's access rights to look at, "in use" and "not allowed" look alike.
    const QString inUse = QStringLiteral("串口 %1 正在被別的程序使用，或沒有權限使用");
#else
    const QString inUse = QStringLiteral("串口 %1 正在被別的程序使用");
#endif
    EXPECT_EQ(OpenFailure(pty.DevicePath()), inUse.arg(pty.DevicePath()).toStdString());
}

// What the system says about a port ("Inappropriate ioctl for device") goes to the log; the pupil
// reads the program's words for each kind of failure.
TEST_F(SerialLinkTest, TheSystemsOwnTextIsKeptApartFromWhatThePupilReads) {
    const QTemporaryDir folder;
    const struct {
        QString port;
        const char* says;
    } notPorts[] = {
        {QStringLiteral("/dev/null"), "這個設備不是串口"},  // refuses the terminal settings
        {folder.path(), "無法打開串口"},
    };
    // For each device that is not a port, the message the pupil sees must name the failure without
    // English words. The system's English is kept apart in SystemText.
    for (const auto& [port, says] : notPorts) {
        try {
            SerialLink link(port);
            ADD_FAILURE() << "opened " << port.toStdString();
        } catch (const LinkError& error) {
            const QString message = QString::fromUtf8(error.what());
            EXPECT_TRUE(message.contains(QString::fromUtf8(says))) << message.toStdString();
            EXPECT_FALSE(HoldsEnglishWords(message, port)) << message.toStdString();
            EXPECT_TRUE(HoldsEnglishWords(QString::fromStdString(error.SystemText()), port)) << port.toStdString();
        }
    }

    SerialLink link(pty.DevicePath());
    // The RTS/DTR warning is split the same way: Warning is in the program's words and
    // WarningSystemText holds the system's.
    EXPECT_FALSE(HoldsEnglishWords(link.Warning(), pty.DevicePath())) << link.Warning().toStdString();
    EXPECT_TRUE(HoldsEnglishWords(link.WarningSystemText(), pty.DevicePath()));
    pty.HangUp();
    try {
        link.ReceiveByte(2s);
        ADD_FAILURE() << "a hung-up line answered";
    } catch (const LinkError& error) {
        EXPECT_FALSE(HoldsEnglishWords(QString::fromUtf8(error.what()), pty.DevicePath())) << error.what();
    }
}

TEST(SerialTransfer, AProgramTextArrivesOnTheBoardByteForByte) {
    Application();
    std::vector<std::string> lines = {R"(10 REM "VARNOKI")"};
    for (int n = 2; n <= 40; ++n) lines.push_back(std::to_string(n * 10) + R"( REM "DELAY 100")");
    // Forty REM lines make an image longer than three 64-byte blocks, so several blocks are
    // exchanged.
    const QByteArray image = PrepareImageForDownload(lines).bytes;
    ASSERT_GT(image.size(), 64 * 3);

    // The board rejects one send and corrupts one reply. The retries must still deliver the exact
    // image without any protocol violation.
    PtyBoard board(FastBoard({.rejectSends = 1, .corruptReplies = 1}));
    QStringList warnings;
    const TransferOutcome outcome = Transfer(image, board.Device(), &warnings);
    EXPECT_EQ(outcome.result, TransferResult::Succeeded) << outcome.message.toStdString();
    EXPECT_EQ(board.Session().image, image);
    EXPECT_EQ(board.Session().violations, std::vector<QString>{});
    ASSERT_EQ(warnings.size(), 1);  // a pseudo-terminal has no modem lines
    EXPECT_TRUE(warnings.first().contains(QStringLiteral("RTS 和 DTR")));
}

TEST(SerialTransfer, AHangUpInTheMiddleFailsWithThePortsMessageAndTheNextTransferRuns) {
    Application();
    {
        // 200 bytes in 64-byte blocks make 4 blocks. Hanging up after block 1 fails during block
        // 2, as the message says: 第2塊數據（共4塊）.
        PtyBoard board(FastBoard({.hangUpAfterBlock = 1}));
        const TransferOutcome outcome = Transfer(CountingImage(200), board.Device());
        EXPECT_EQ(outcome.result, TransferResult::PortFailed);
        EXPECT_EQ(outcome.message,
                  QStringLiteral("200字節數據發送失敗：串口連接中斷（設備已拔出或已關閉）（第2塊數據（共4塊））"));
    }
    // A fresh board and transfer after the failed one must succeed, so the failure leaves nothing
    // behind that blocks the next transfer.
    PtyBoard board;
    EXPECT_EQ(Transfer(CountingImage(3), board.Device()).result, TransferResult::Succeeded);
    EXPECT_EQ(board.Session().image, CountingImage(3));
}
