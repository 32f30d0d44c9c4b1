// The port held between downloads: opened, used and closed on its own thread, with the owner told
// through signals; against the test board over a memory link.

#include <gtest/gtest.h>

#include <QEventLoop>
#include <QThread>
#include <QTimer>
#include <atomic>
#include <optional>

#include "board_run.h"
#include "core/download/port_session.h"
#include "qt_application.h"

using namespace varnoki::download;
using namespace varnoki::download::testing;
using namespace std::chrono_literals;

namespace {

// What happened to a link on which thread.
struct LinkLife {
    // Atomics, because the values are written on the port's thread and read on the test thread.
    std::atomic<QThread*> openedOn = nullptr;
    std::atomic<QThread*> closedOn = nullptr;
};

// Passes everything on to the real link and notes where it was opened and closed. With
// `lostAfter`, the line goes away that long after the port's watch began, as a pulled cable would.
class NotedLink final : public ByteLink {
public:
    // The constructor notes the thread that runs the opener, and the destructor notes the thread
    // that destroys the link. Comparing the two shows whether the session opened and closed the
    // link on one thread.
    NotedLink(std::unique_ptr<ByteLink> inner, LinkLife& life, std::optional<std::chrono::milliseconds> lostAfter)
        : inner_(std::move(inner)), life_(life), lostAfter_(lostAfter) {
        life_.openedOn = QThread::currentThread();
    }
    ~NotedLink() override { life_.closedOn = QThread::currentThread(); }

    void SendByte(std::uint8_t byte) override { inner_->SendByte(byte); }
    std::uint8_t ReceiveByte(std::chrono::milliseconds timeout) override { return inner_->ReceiveByte(timeout); }
    void ClearLink() override { inner_->ClearLink(); }
    void Cancel() override { inner_->Cancel(); }
    // Only with lostAfter is the lost callback scheduled, on the event loop of the thread that
    // calls WatchLine. Without it the line is never reported lost.
    void WatchLine(std::function<void()> lost) override {
        if (lostAfter_) QTimer::singleShot(*lostAfter_, std::move(lost));
    }

private:
    std::unique_ptr<ByteLink> inner_;
    LinkLife& life_;
    std::optional<std::chrono::milliseconds> lostAfter_;
};

class SessionTest : public ::testing::Test {
protected:
    SessionTest() {
        // Every signal is collected in a list, so each test can check the order and number of
        // emissions.
        QObject::connect(&session, &PortSession::stateChanged, [this](PortSession::State state) { states << state; });
        QObject::connect(&session, &PortSession::openFailed, [this](const QString& message) { failures << message; });
        QObject::connect(&session, &PortSession::lost, [this](const QString& message) { losses << message; });
        QObject::connect(&session, &PortSession::systemNote, [this](const QString& text) { notes << text; });
        QObject::connect(&session, &PortSession::progress, [this](const QString& line) { progress << line; });
        QObject::connect(&session, &PortSession::finished, [this](const TransferOutcome& result) { outcome = result; });
    }

    // Each call of the opener takes the host end from the board and wraps it, noting its threads
    // in the fixture's life.
    PortSession::LinkOpener Opener(BoardRun& board, std::optional<std::chrono::milliseconds> lostAfter = {}) {
        return [this, &board, lostAfter] { return std::make_unique<NotedLink>(board.TakeHost(), life, lostAfter); };
    }

    // Runs the event loop until `done` holds, for at most 10 seconds.
    template <typename Condition>
    bool RunUntil(Condition done) {
        QEventLoop loop;
        QTimer poll;
        QObject::connect(&poll, &QTimer::timeout, [&] {
            if (done()) loop.quit();
        });
        poll.start(5);
        QTimer::singleShot(10s, &loop, &QEventLoop::quit);
        // The condition is checked once before the loop starts, so one that already holds needs no
        // waiting. The final check returns false when the 10 s limit ended the loop instead.
        if (!done()) loop.exec();
        return done();
    }

    // First, so that the session's thread starts its event loop with the application already there.
    QCoreApplication& application = Application();
    LinkLife life;
    PortSession session;
    QList<PortSession::State> states;
    QStringList failures, losses, progress, notes;
    std::optional<TransferOutcome> outcome;
};

using State = PortSession::State;

}  // namespace

TEST_F(SessionTest, TheLinkLivesOnThePortsThreadFromOpenToClose) {
    BoardRun board(FastBoard());
    // Start must refuse before any port is open.
    EXPECT_FALSE(session.Start(CountingImage(10))) << "nothing is open yet";
    session.Open("test-board", Opener(board));
    EXPECT_EQ(session.CurrentState(), State::Opening);
    ASSERT_TRUE(RunUntil([&] { return session.CurrentState() == State::Open; }));
    EXPECT_EQ(session.PortName(), "test-board");

    ASSERT_TRUE(session.Start(CountingImage(100)));
    // While a transfer runs, a second Start is refused.
    EXPECT_FALSE(session.Start(CountingImage(100))) << "one transfer at a time";
    ASSERT_TRUE(RunUntil([&] { return outcome.has_value(); }));
    EXPECT_EQ(outcome->message, QStringLiteral("100字節數據發送成功"));
    // 100 bytes make two 64-byte blocks, so the progress lines end with 5:1 and 5:2.
    EXPECT_EQ(progress, QStringList({"1", "2", "3", "4", "5:1", "5:2"}));
    EXPECT_EQ(board.Session().image, CountingImage(100));
    EXPECT_EQ(session.CurrentState(), State::Open) << "the port stays open after a transfer";

    session.Close();
    ASSERT_TRUE(RunUntil([&] { return session.CurrentState() == State::Closed; }));
    EXPECT_EQ(states, QList<State>({State::Opening, State::Open, State::Closing, State::Closed}));
    // The link must be opened away from the test thread and closed on the same thread that opened
    // it.
    EXPECT_NE(life.openedOn.load(), QThread::currentThread());
    EXPECT_EQ(life.closedOn.load(), life.openedOn.load());
    EXPECT_TRUE(losses.isEmpty());
}

TEST_F(SessionTest, AFailedOpenSaysWhyAndLeavesThePortClosed) {
    // When the opener throws, the error's message goes out through openFailed, and the state goes
    // from Opening straight to Closed without reaching Open.
    session.Open("ttyX", []() -> std::unique_ptr<ByteLink> { throw LinkError::PortFailed("找不到串口 ttyX"); });
    ASSERT_TRUE(RunUntil([&] { return !failures.isEmpty(); }));
    EXPECT_EQ(failures, QStringList{QStringLiteral("找不到串口 ttyX")});
    EXPECT_EQ(session.CurrentState(), State::Closed);
    EXPECT_EQ(states, QList<State>({State::Opening, State::Closed}));
}

TEST_F(SessionTest, WhatTheSystemSaidIsANoteBesideTheFailureNeverInIt) {
    // The second argument of PortFailed, the system's text, must arrive as a separate systemNote
    // and never inside the failure message.
    session.Open("ttyX", []() -> std::unique_ptr<ByteLink> {
        throw LinkError::PortFailed("無法打開串口 ttyX：讀寫串口時出錯", "Input/output error");
    });
    ASSERT_TRUE(RunUntil([&] { return !failures.isEmpty(); }));
    EXPECT_EQ(failures, QStringList{QStringLiteral("無法打開串口 ttyX：讀寫串口時出錯")});
    EXPECT_EQ(notes, QStringList{QStringLiteral("Input/output error")});

    // A transfer that fails the same way carries the system's text beside its message.
    BoardRun board(FastBoard());
    session.Open("test-board", [&board]() -> std::unique_ptr<ByteLink> {
        // Every SendByte throws, so the transfer fails at its first send while receiving still
        // works. The same session, whose earlier open failed, is used again here.
        class FailingLink final : public ByteLink {
        public:
            explicit FailingLink(std::unique_ptr<ByteLink> inner) : inner_(std::move(inner)) {}
            void SendByte(std::uint8_t) override {
                throw LinkError::PortFailed("讀寫串口時出錯", "Input/output error");
            }
            std::uint8_t ReceiveByte(std::chrono::milliseconds timeout) override {
                return inner_->ReceiveByte(timeout);
            }
            void ClearLink() override { inner_->ClearLink(); }
            void Cancel() override { inner_->Cancel(); }

        private:
            std::unique_ptr<ByteLink> inner_;
        };
        return std::make_unique<FailingLink>(board.TakeHost());
    });
    ASSERT_TRUE(RunUntil([&] { return session.CurrentState() == State::Open; }));
    ASSERT_TRUE(session.Start(CountingImage(10)));
    ASSERT_TRUE(RunUntil([&] { return outcome.has_value(); }));
    EXPECT_EQ(outcome->result, TransferResult::PortFailed);
    // The outcome's message must stay free of the system's English, which is carried alone in
    // systemText.
    EXPECT_FALSE(outcome->message.contains(QStringLiteral("Input"))) << outcome->message.toStdString();
    EXPECT_EQ(outcome->systemText, QStringLiteral("Input/output error"));
}

TEST_F(SessionTest, ALineLostWhileIdleClosesThePortOnItsThread) {
    BoardRun board(FastBoard());
    // The line is reported lost 50 ms after the watch begins. The states go Opening, Open, Closed,
    // with no Closing as an ordinary Close has, and afterwards Start is refused.
    session.Open("test-board", Opener(board, 50ms));
    ASSERT_TRUE(RunUntil([&] { return !losses.isEmpty(); }));
    EXPECT_EQ(losses, QStringList{QStringLiteral("串口連接中斷（設備已拔出或已關閉）")});
    EXPECT_EQ(states, QList<State>({State::Opening, State::Open, State::Closed}));
    EXPECT_EQ(life.closedOn.load(), life.openedOn.load());
    EXPECT_FALSE(session.Start(CountingImage(3)));
}

TEST_F(SessionTest, ClosingDuringATransferEndsItAsFailedAndClosesThePort) {
    // The board goes silent after step 1, and the 10 s limit means only the Close can end the
    // transfer within a second.
    BoardRun board(FastBoard({.silentAfterStep = 1}));
    session.Open("test-board", Opener(board));
    ASSERT_TRUE(RunUntil([&] { return session.CurrentState() == State::Open; }));
    ASSERT_TRUE(session.Start(CountingImage(10), 10s));
    ASSERT_TRUE(RunUntil([&] { return progress.contains("1"); }));
    const auto closing = std::chrono::steady_clock::now();
    session.Close();
    ASSERT_TRUE(RunUntil([&] { return outcome.has_value() && session.CurrentState() == State::Closed; }));
    EXPECT_LT(std::chrono::steady_clock::now() - closing, 1s) << "the wait for the board ends at once";
    EXPECT_EQ(outcome->result, TransferResult::Cancelled);
    EXPECT_EQ(outcome->message, QStringLiteral("10字節數據發送失敗：串口已關閉，下載沒有完成"));
    EXPECT_FALSE(session.IsTransferring());
}

// The session is destroyed while its transfer waits on a silent board. Destruction must return
// within a second and close the link on the thread that opened it. No finished signal may come,
// even once queued events are delivered.
TEST(Session, EndingItDuringATransferCancelsTheTransferAndWaitsForIt) {
    Application();
    LinkLife life;
    BoardRun board(FastBoard({.silentAfterStep = 1}));
    bool finishedSignalled = false;
    std::atomic<bool> sent = false;
    auto session = std::make_unique<PortSession>();
    QObject::connect(session.get(), &PortSession::finished, [&] { finishedSignalled = true; });
    QObject::connect(session.get(), &PortSession::progress, [&] { sent = true; });
    QObject::connect(session.get(), &PortSession::stateChanged, [&](PortSession::State state) {
        // Start is called from stateChanged when the state becomes Open, so the transfer begins as
        // soon as the port is open.
        if (state == State::Open) session->Start(CountingImage(10), 10s);
    });
    session->Open("test-board", [&] { return std::make_unique<NotedLink>(board.TakeHost(), life, std::nullopt); });
    QEventLoop loop;
    QTimer poll;
    QObject::connect(&poll, &QTimer::timeout, [&] {
        if (sent) loop.quit();
    });
    poll.start(5);
    QTimer::singleShot(10s, &loop, &QEventLoop::quit);
    loop.exec();
    ASSERT_TRUE(sent);

    const auto started = std::chrono::steady_clock::now();
    session.reset();
    EXPECT_LT(std::chrono::steady_clock::now() - started, 1s);
    EXPECT_NE(life.closedOn.load(), nullptr) << "the port was closed";
    EXPECT_EQ(life.closedOn.load(), life.openedOn.load());
    QCoreApplication::processEvents();
    EXPECT_FALSE(finishedSignalled);
}
