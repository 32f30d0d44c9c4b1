/*
 * Tests TransferEngine, which runs one download on a worker thread. Start takes the image and a
 * LinkOpener that is called on the worker, and it refuses a second Start while a transfer is
 * running. Results come back through the progress and finished signals. The EngineTest fixture
 * records every signal and flags any that is delivered off the application thread or after
 * finished, and WaitForOutcome spins a local event loop until finished arrives. The tests cover
 * success against a test board, the size limit checked before the opener runs, port failures,
 * cancellation before and during opening, and destroying the engine while a transfer waits.
 */
#include <gtest/gtest.h>

#include <QEventLoop>
#include <QThread>
#include <QTimer>
#include <atomic>
#include <future>
#include <optional>

#include "board_run.h"
#include "core/download/transfer_engine.h"
#include "qt_application.h"
#include "testboard/memory_link.h"

using namespace varnoki::download;
using namespace varnoki::download::testing;
using namespace std::chrono_literals;

namespace {

class EngineTest : public ::testing::Test {
protected:
    // Application() comes first so that a QCoreApplication exists before any signal is connected
    // or any thread is compared. The lambdas have no context object, so they run in whichever
    // thread emits, and that lets them catch a signal sent straight from the worker.
    EngineTest() {
        Application();
        QObject::connect(&engine, &TransferEngine::progress, [this](const QString& line) {
            progress << line;
            if (QThread::currentThread() != QCoreApplication::instance()->thread()) wrongThread = true;
            // If a progress line arrives once outcome is already set, the engine emitted progress
            // after finished.
            if (outcome) progressAfterFinish = true;
        });
        QObject::connect(&engine, &TransferEngine::finished, [this](const TransferOutcome& result) {
            if (QThread::currentThread() != QCoreApplication::instance()->thread()) wrongThread = true;
            outcome = result;
        });
    }

    // Runs the event loop until the transfer has finished, for at most 10 seconds.
    const TransferOutcome& WaitForOutcome() {
        QEventLoop loop;
        // The quit connections are made before outcome is checked. If finished has already come,
        // the loop is skipped; otherwise exec runs until finished or until the 10-second single
        // shot fires.
        QObject::connect(&engine, &TransferEngine::finished, &loop, &QEventLoop::quit);
        QTimer::singleShot(10s, &loop, &QEventLoop::quit);
        if (!outcome) loop.exec();
        EXPECT_TRUE(outcome.has_value()) << "the transfer did not finish";
        // A default outcome keeps the returned reference valid, so the caller's later checks fail
        // instead of dereferencing an empty optional.
        if (!outcome) outcome = TransferOutcome{};
        return *outcome;
    }

    TransferEngine engine;
    QStringList progress;
    std::optional<TransferOutcome> outcome;
    bool wrongThread = false;
    bool progressAfterFinish = false;
};

// The lambda holds board by reference, so the BoardRun must outlive the transfer that calls it.
TransferEngine::LinkOpener HostOf(BoardRun& board) {
    return [&board] { return board.TakeHost(); };
}

// Counts each call before throwing, so a test can tell whether the engine reached the opener at
// all.
TransferEngine::LinkOpener FailingOpener(std::atomic<int>& calls) {
    return [&calls]() -> std::unique_ptr<ByteLink> {
        ++calls;
        throw LinkError::PortFailed("找不到串口 ttyX");
    };
}

}  // namespace

TEST_F(EngineTest, DeliversProgressThenTheOutcomeOnTheCallersThread) {
    BoardRun board(FastBoard());
    std::atomic<bool> openedOnWorker = false;
    const QByteArray image = CountingImage(130);
    // The opener records whether it ran off the application thread; the flag is read only after
    // the outcome arrives.
    ASSERT_TRUE(engine.Start(image, [&]() -> std::unique_ptr<ByteLink> {
        openedOnWorker = QThread::currentThread() != QCoreApplication::instance()->thread();
        return board.TakeHost();
    }));
    EXPECT_TRUE(engine.IsRunning());
    EXPECT_FALSE(engine.Start(image, HostOf(board))) << "a second transfer must wait for the first";

    EXPECT_EQ(WaitForOutcome().result, TransferResult::Succeeded);
    EXPECT_EQ(outcome->message, QStringLiteral("130字節數據發送成功"));
    EXPECT_EQ(outcome->imageLength, 130);
    // 130 bytes make three blocks of 64, 64 and 2, hence three 5:k lines after the four step
    // lines.
    EXPECT_EQ(progress, QStringList({"1", "2", "3", "4", "5:1", "5:2", "5:3"}));
    EXPECT_FALSE(engine.IsRunning());
    EXPECT_TRUE(openedOnWorker);
    EXPECT_FALSE(wrongThread);
    // Delivers anything still queued, so a progress line sent after finished would set
    // progressAfterFinish.
    QCoreApplication::processEvents();
    EXPECT_FALSE(progressAfterFinish);
    EXPECT_EQ(board.Session().image, image);
}

TEST_F(EngineTest, AnImageTooLargeForTheHeaderIsRefusedBeforeThePortIsOpened) {
    std::atomic<int> calls = 0;
    // 65536 is one past the largest accepted length. The refusal must come before the opener runs,
    // so calls stays 0 and no progress is reported.
    ASSERT_TRUE(engine.Start(QByteArray(65536, 'x'), FailingOpener(calls)));
    EXPECT_EQ(WaitForOutcome().result, TransferResult::TooLarge);
    EXPECT_EQ(outcome->message, QStringLiteral("65536字節數據發送失敗：程序太大，最多只能下載65535字節"));
    EXPECT_EQ(calls, 0);
    EXPECT_TRUE(progress.isEmpty());

    // outcome is cleared so that WaitForOutcome waits for this transfer's finished instead of
    // returning the previous one.
    outcome.reset();
    // 65535 passes the size check and reaches the opener, which then fails the port.
    ASSERT_TRUE(engine.Start(QByteArray(65535, 'x'), FailingOpener(calls)));
    EXPECT_EQ(WaitForOutcome().result, TransferResult::PortFailed);
    EXPECT_EQ(calls, 1);
}

TEST_F(EngineTest, APortFailureEndsTheTransferAndTheNextOneRuns) {
    std::atomic<int> calls = 0;
    ASSERT_TRUE(engine.Start(CountingImage(5), FailingOpener(calls)));
    EXPECT_EQ(WaitForOutcome().result, TransferResult::PortFailed);
    EXPECT_EQ(outcome->message, QStringLiteral("5字節數據發送失敗：找不到串口 ttyX"));

    {
        // The inner scope destroys this board, after a transfer broken midway by a hang-up, before
        // the next board is made.
        BoardRun board(FastBoard({.hangUpAfterBlock = 1}));
        outcome.reset();
        ASSERT_TRUE(engine.Start(CountingImage(200), HostOf(board)));
        EXPECT_EQ(WaitForOutcome().result, TransferResult::PortFailed);
    }

    BoardRun board(FastBoard());
    outcome.reset();
    ASSERT_TRUE(engine.Start(CountingImage(5), HostOf(board)));
    EXPECT_EQ(WaitForOutcome().result, TransferResult::Succeeded);
}

TEST_F(EngineTest, CancelEndsAWaitingTransfer) {
    BoardRun board(FastBoard({.silentAfterStep = 2}));
    // silentAfterStep 2 leaves the engine waiting up to 30 seconds. The cancel fires from the
    // event loop that WaitForOutcome runs.
    ASSERT_TRUE(engine.Start(CountingImage(5), HostOf(board), 30s));
    QTimer::singleShot(50ms, &engine, [this] { engine.Cancel(); });
    const auto started = std::chrono::steady_clock::now();
    EXPECT_EQ(WaitForOutcome().result, TransferResult::Cancelled);
    EXPECT_LT(std::chrono::steady_clock::now() - started, 2s);
}

TEST_F(EngineTest, ACancelThatComesWhileThePortIsOpeningSendsNothing) {
    auto [host, boardEnd] = MemoryLink::Pair();
    std::promise<void> opened;
    std::promise<void> release;
    // The opener signals that it has started and then blocks on release, so Cancel lands while the
    // port is still being opened.
    ASSERT_TRUE(engine.Start(
        CountingImage(5),
        [&, future = release.get_future().share()]() -> std::unique_ptr<ByteLink> {
            opened.set_value();
            future.wait();
            return std::move(host);
        },
        30s));
    opened.get_future().wait();
    engine.Cancel();
    release.set_value();
    const auto started = std::chrono::steady_clock::now();
    EXPECT_EQ(WaitForOutcome().result, TransferResult::Cancelled);
    EXPECT_EQ(outcome->message, QStringLiteral("5字節數據發送失敗：下載已取消"));
    EXPECT_LT(std::chrono::steady_clock::now() - started, 2s);
    EXPECT_TRUE(progress.isEmpty());
    // The board end must have nothing to read: a zero-millisecond read is expected to throw, and
    // with a kind other than Cancelled.
    try {
        boardEnd->ReceiveByte(0ms);
        ADD_FAILURE() << "a byte reached the board";
    } catch (const LinkError& error) {
        EXPECT_NE(error.kind(), LinkError::Kind::Cancelled);
    }
}

TEST(EngineLifetime, DestroyingTheEngineCancelsAndWaitsForTheWorker) {
    Application();
    BoardRun board(FastBoard({.silentAfterStep = 1}));
    bool finished = false;
    const auto started = std::chrono::steady_clock::now();
    {
        TransferEngine engine;
        QObject::connect(&engine, &TransferEngine::finished, [&] { finished = true; });
        ASSERT_TRUE(engine.Start(CountingImage(5), HostOf(board), 30s));
        std::this_thread::sleep_for(50ms);
    }
    EXPECT_LT(std::chrono::steady_clock::now() - started, 2s);
    // Flushes queued signals to show that no finished reaches the handler after the engine is
    // gone.
    QCoreApplication::processEvents();
    EXPECT_FALSE(finished);
}
