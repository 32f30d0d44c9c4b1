/*
 * Tests RunExchange, the host side of the download protocol, over links to a simulated board
 * (BoardRun) or to a ScriptedLink. Each test checks the outcome, the progress lines and what the
 * board recorded in its BoardSession. The exchange sends an opening message, reads a board reply,
 * sends a 72-byte header and reads a go-ahead. It then sends the image in blocks of 64, with a
 * pause after each block, and retries rejected or damaged frames up to eleven times. Later tests
 * drive the test board with a host that breaks one rule at a time, to show that the board's own
 * violation checks work. The last of them checks ExchangeFloor, the least time an exchange of a
 * given length can take.
 */
#include <gtest/gtest.h>

#include <QStringList>
#include <span>
#include <thread>

#include "board_run.h"
#include "core/download/exchange.h"
#include "core/download/frame.h"
#include "scripted_link.h"

using namespace varnoki::download;
using namespace varnoki::download::testing;
using namespace std::chrono_literals;

namespace {

// Default wait passed to RunExchange. Tests that expect silence or cancellation pass their own.
constexpr std::chrono::milliseconds kTimeout{200};

struct ExchangeRun {
    TransferOutcome outcome;
    QStringList progress;
};

// Collects every progress line the exchange reports, in order, next to the outcome it returns.
ExchangeRun Exchange(ByteLink& link, const QByteArray& image, std::chrono::milliseconds timeout = kTimeout) {
    ExchangeRun run;
    run.outcome = RunExchange(link, image, timeout, [&](const QString& line) { run.progress << line; });
    return run;
}

// Builds the failure message prefix, which carries the image length. Failures with a reason add a
// full-width colon and the detail after it.
QString Failed(qsizetype length) { return QString::number(length) + QStringLiteral("字節數據發送失敗"); }

}  // namespace

TEST(Exchange, ImagesOfEverySizeArriveWholeInBlocksOf64) {
    const struct {
        qsizetype length;
        std::vector<int> blocks;
    } cases[] = {{3, {3}}, {64, {64}}, {65, {64, 1}}, {128, {64, 64}}, {0, {}}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.length);
        BoardRun board(FastBoard());
        const QByteArray image = CountingImage(c.length);
        const ExchangeRun run = Exchange(board.Host(), image);
        const auto returned = std::chrono::steady_clock::now();

        EXPECT_EQ(run.outcome.result, TransferResult::Succeeded);
        EXPECT_EQ(run.outcome.message, QString::number(c.length) + QStringLiteral("字節數據發送成功"));
        QStringList expected = {"1", "2", "3", "4"};
        // Progress is the four step numbers, then one 5:k line per block, with k counting from 1.
        for (size_t k = 1; k <= c.blocks.size(); ++k) expected << QStringLiteral("5:%1").arg(k);
        EXPECT_EQ(run.progress, expected);

        const BoardSession& session = board.Session();
        EXPECT_EQ(session.end, BoardSession::End::Completed);
        EXPECT_EQ(session.announcedLength, c.length);
        EXPECT_EQ(session.blockSizes, c.blocks);
        EXPECT_EQ(session.image, image);
        ASSERT_GE(session.hostFrames.size(), 2u);
        // hostFrames holds frame contents, not wire bytes. The first entry is the opening
        // message's 7 bytes and the second the header's 72, whatever the image length.
        EXPECT_EQ(session.hostFrames[0], QByteArray(reinterpret_cast<const char*>(kOpeningMessage.data()), 7));
        EXPECT_EQ(session.hostFrames[1].size(), 72);
        EXPECT_EQ(session.violations, std::vector<QString>{});
        // The pause after the last block is not seen on the wire, only in when the exchange ends.
        if (!c.blocks.empty()) {
            EXPECT_GE(returned - session.lastBlockAnswered, 50ms);
        }
    }
}

TEST(Exchange, RejectedAndDamagedFramesAreRetriedUpToElevenTimes) {
    // Ten failures followed by a good eleventh attempt still succeed, and so do three rejections
    // mixed with three damaged replies. An eleventh failure gives up, with a result that says
    // whether sends were rejected or replies were damaged.
    const struct {
        BoardFaults faults;
        TransferResult expected;
        const char* detail;
    } cases[] = {
        {{.rejectSends = 10}, TransferResult::Succeeded, ""},
        {{.corruptReplies = 10}, TransferResult::Succeeded, ""},
        {{.rejectSends = 3, .corruptReplies = 3}, TransferResult::Succeeded, ""},
        {{.rejectSends = 11}, TransferResult::FrameRejected, "控制板連續11次拒收開始信息"},
        {{.corruptReplies = 11}, TransferResult::BadBoardFrame, "控制板的應答信息連續11次校驗錯誤"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.detail);
        BoardRun board(FastBoard(c.faults));
        const QByteArray image = CountingImage(70);
        const ExchangeRun run = Exchange(board.Host(), image);
        EXPECT_EQ(run.outcome.result, c.expected);
        if (c.expected == TransferResult::Succeeded) {
            EXPECT_EQ(board.Session().image, image);
            EXPECT_EQ(board.Session().violations, std::vector<QString>{});
        } else {
            EXPECT_EQ(run.outcome.message, Failed(70) + QStringLiteral("：") + QString::fromUtf8(c.detail));
            EXPECT_LE(run.progress.size(), 1);  // nothing after the step that gave up
        }
    }
}

TEST(Exchange, AnImageTooLongForTheHeaderSendsNothing) {
    ScriptedLink link;
    // One byte past kMaxImageLength must be refused before anything is written to the link.
    const ExchangeRun run = Exchange(link, QByteArray(kMaxImageLength + 1, 'x'));
    EXPECT_EQ(run.outcome.result, TransferResult::TooLarge);
    EXPECT_TRUE(run.outcome.message.startsWith(Failed(kMaxImageLength + 1))) << run.outcome.message.toStdString();
    EXPECT_TRUE(link.sent.empty());
    EXPECT_TRUE(run.progress.isEmpty());
}

TEST(Exchange, RefusedGoAheadSendsNoBlockAndKeepsTheOriginalMessage) {
    // The board refuses the go-ahead. The exchange stops after step 4 with only the two host
    // frames sent, and the message is the bare failure prefix with no reason added.
    BoardRun board(FastBoard({.refuseGoAhead = true}));
    const ExchangeRun run = Exchange(board.Host(), CountingImage(22));
    EXPECT_EQ(run.outcome.result, TransferResult::NoGoAhead);
    EXPECT_EQ(run.outcome.message, Failed(22));
    EXPECT_EQ(run.progress, QStringList({"1", "2", "3", "4"}));
    EXPECT_EQ(board.Session().end, BoardSession::End::Refused);
    EXPECT_EQ(board.Session().hostFrames.size(), 2u);
}

TEST(Exchange, AShortGoAheadDoesNotPassOnTheFirstReplysBytes) {
    ScriptedLink link;
    // The script accepts the opening, gives a three-byte first reply, accepts the header and then
    // gives a one-byte go-ahead. The go-ahead must be judged on its own single byte, not on bytes
    // left over from the three-byte reply.
    link.Add({kAccept});
    link.AddFrame({0xAA, 0xAA, 0xAA});  // first reply
    link.Add({kAccept});
    link.AddFrame({0xAA});  // go-ahead of one byte
    const ExchangeRun run = Exchange(link, CountingImage(10));
    EXPECT_EQ(run.outcome.result, TransferResult::NoGoAhead);
    // Exactly one ClearLink call is expected during the exchange.
    EXPECT_EQ(link.clears, 1);
    // Opening, answer to the first reply, header, answer to the go-ahead: and no block.
    EXPECT_EQ(link.sent.size(), 11u + 1 + 76 + 1);
}

TEST(Exchange, ASilentBoardEndsTheTransferAtEveryStep) {
    // Names the step in the message, indexed by the step after which the board goes quiet. Step 4
    // is the first of two blocks, since 100 bytes make blocks of 64 and 36.
    const char* where[] = {"開始信息", "控制板的應答信息", "報頭信息", "控制板的許可信息", "第1塊數據（共2塊）"};
    for (int step = 0; step <= 4; ++step) {
        SCOPED_TRACE(step);
        BoardRun board(FastBoard({.silentAfterStep = step}));
        const auto started = std::chrono::steady_clock::now();
        // Long enough that a busy machine cannot make the answering steps look silent.
        const ExchangeRun run = Exchange(board.Host(), CountingImage(100), 500ms);
        // Eleven waits of 500 ms would take 5.5 s, so the 3-second bound shows that a silent board
        // is not retried like a rejected frame.
        EXPECT_LT(std::chrono::steady_clock::now() - started, 3s);
        EXPECT_EQ(run.outcome.result, TransferResult::BoardSilent);
        EXPECT_EQ(run.outcome.message, Failed(100) + QStringLiteral("：控制板在0.5秒內沒有回應（%1），請檢查連接和電源")
                                                         .arg(QString::fromUtf8(where[step])));
        // The board answers every step before the silent one, so exactly step progress lines were
        // reported.
        EXPECT_EQ(run.progress.size(), step);
    }
}

TEST(Exchange, AHangUpEndsTheTransferWithAPortFailure) {
    BoardRun board(FastBoard({.hangUpAfterBlock = 1}));
    // 200 bytes make four blocks (64, 64, 64 and 8). The board hangs up after the first, so
    // sending the second fails as a closed connection and the last progress line is 5:1.
    const ExchangeRun run = Exchange(board.Host(), CountingImage(200));
    EXPECT_EQ(run.outcome.result, TransferResult::PortFailed);
    EXPECT_EQ(run.outcome.message, Failed(200) + QStringLiteral("：連接已關閉（第2塊數據（共4塊））"));
    EXPECT_EQ(run.progress.last(), "5:1");
}

TEST(Exchange, CancelEndsAWaitAtOnce) {
    BoardRun board(FastBoard({.silentAfterStep = 1}));
    MemoryLink& host = board.Host();
    // Cancel comes from another thread 100 ms into a 10-second wait on a board that went silent
    // after step 1, and the exchange must return within 2 seconds.
    std::thread canceller([&] {
        std::this_thread::sleep_for(100ms);
        host.Cancel();
    });
    const auto started = std::chrono::steady_clock::now();
    const ExchangeRun run = Exchange(host, CountingImage(10), 10s);
    canceller.join();
    EXPECT_LT(std::chrono::steady_clock::now() - started, 2s);
    EXPECT_EQ(run.outcome.result, TransferResult::Cancelled);
    EXPECT_EQ(run.outcome.message, Failed(10) + QStringLiteral("：下載已取消"));
}

// Each byte costs ten bit times at 115200 baud: 70,760 bytes take 6.14 s, and 1,024 pauses of 50
// ms take 51.2 s. With no image, 105 bytes give 105 × 10 × 1,000,000 / 115200 µs, which integer
// division makes 9114 µs.
TEST(Exchange, TheFloorIsTheWireTimeOfBothSidesAndThePauses) {
    // A full image: 1,024 blocks, 70,760 bytes on the wire both ways (6.14 s) and 51.2 s of pauses.
    EXPECT_NEAR(std::chrono::duration<double>(ExchangeFloor(65535)).count(), 57.34, 0.01);
    // Nothing but the opening, the header and the two board frames with their answers.
    EXPECT_EQ(ExchangeFloor(0), std::chrono::microseconds((11 + 76 + 2 + 2 + 8 + 6) * 10 * 1000000 / 115200));
}

namespace {

// A host that keeps to the protocol except where told otherwise, so that the test board can be
// shown to notice each fault on its own.
struct HostFaults {
    int openingByte = -1;  // this byte of the opening message goes out one higher
    int headerByte = -1;   // and this byte of the header frame
    // Sleep after each block's send. The board expects at least this long after its answer before
    // the next block arrives.
    std::chrono::milliseconds pause{50};
};

// Patient on both sides, so that only the faults decide what the board sees on a busy machine.
constexpr std::chrono::milliseconds kPatient{3000};

// Speaks the protocol through the frame helpers directly: opening, reply, header, go-ahead, then
// the blocks. The chosen byte of the opening or the header is raised by one before framing, so the
// checksum still matches and only the board's content checks can catch it. An ASSERT here ends
// only this helper, not the test.
void RunFaultyHost(ByteLink& link, const QByteArray& image, const HostFaults& faults) {
    std::vector<std::uint8_t> opening(kOpeningMessage.begin(), kOpeningMessage.end());
    if (faults.openingByte >= 0) ++opening[size_t(faults.openingByte)];
    auto header = HeaderFrame(image.size());
    if (faults.headerByte >= 0) ++header[size_t(faults.headerByte)];
    FrameBuffer reply;
    ASSERT_EQ(SendFrameRetrying(link, opening, kPatient), RetryStatus::Done);
    ASSERT_EQ(ReceiveFrameRetrying(link, reply, kPatient).status, RetryStatus::Done);
    ASSERT_EQ(SendFrameRetrying(link, header, kPatient), RetryStatus::Done);
    ASSERT_EQ(ReceiveFrameRetrying(link, reply, kPatient).status, RetryStatus::Done);
    const auto* bytes = reinterpret_cast<const std::uint8_t*>(image.constData());
    // Blocks are kBlockSize long, with a shorter last one; 150 bytes go as 64, 64 and 22.
    for (qsizetype offset = 0; offset < image.size(); offset += kBlockSize) {
        const auto size = static_cast<size_t>(std::min<qsizetype>(kBlockSize, image.size() - offset));
        ASSERT_EQ(SendFrameRetrying(link, std::span(bytes + offset, size), kPatient), RetryStatus::Done);
        std::this_thread::sleep_for(faults.pause);
    }
}

}  // namespace

// With no pause, blocks 2 and 3 arrive too soon. The helper never sleeps before block 1, and that
// block draws no violation, so exactly two are expected.
TEST(TestBoard, SeesWhatAHostGetsWrongOnTheWire) {
    const struct {
        HostFaults faults;
        std::vector<QString> violations;
    } cases[] = {
        {{}, {}},
        {{.openingByte = 3}, {QStringLiteral("開始信息是 00 54 43 E9 03 00 FA，應該是 00 54 43 E8 03 00 FA")}},
        {{.headerByte = 40}, {QStringLiteral("報頭信息的第40字節是 41，應該是 40")}},
        {{.pause = 0ms},
         {QStringLiteral("第2塊數據在上一塊的應答之後不到50毫秒就送來了"),
          QStringLiteral("第3塊數據在上一塊的應答之後不到50毫秒就送來了")}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.violations.empty() ? "none" : c.violations.front().toStdString());
        BoardOptions patient;
        patient.idleLimit = kPatient;
        BoardRun board(patient);
        RunFaultyHost(board.Host(), CountingImage(150), c.faults);
        EXPECT_EQ(board.Session().end, BoardSession::End::Completed);
        EXPECT_EQ(board.Session().violations, c.violations);
    }
}

TEST(TestBoard, SeesAHostThatSendsBeforeItsFrameIsAnswered) {
    auto [host, boardEnd] = MemoryLink::Pair();
    // The whole opening message and one byte more are on the line before the board reads any.
    for (const std::uint8_t byte : EncodeFrame(kOpeningMessage)) host->SendByte(byte);
    // This extra byte is sent before the board has answered the opening message.
    host->SendByte(0x07);
    TestBoard board(*boardEnd, FastBoard());
    // The host thread reads the board's answer and then tries to read a reply frame. Link errors
    // are swallowed, since only the board's session is checked.
    std::thread hostThread([&host = *host] {
        FrameBuffer reply;
        try {
            host.ReceiveByte(kTimeout);  // the answer to the opening message
            ReceiveFrameRetrying(host, reply, kTimeout);
        } catch (const LinkError&) {
        }
    });
    // ServeOne(1s) serves one session on this thread while the host thread reads. Its first
    // recorded violation must be the early send.
    const BoardSession session = board.ServeOne(1s);
    hostThread.join();
    ASSERT_FALSE(session.violations.empty());
    EXPECT_EQ(session.violations.front(), QStringLiteral("主機在等控制板回答之前又送來了數據"));
}
