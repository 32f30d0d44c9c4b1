// What the download window shows while a transfer runs, from its progress lines and the clock.

#include <gtest/gtest.h>

#include "core/download/transfer_progress.h"

using namespace varnoki::download;
using namespace std::chrono_literals;
using Step = TransferProgress::Step;

namespace {

const TransferProgress::Clock::time_point kStart{};

}  // namespace

TEST(TransferProgress, FollowsTheStepsOfTheExchange) {
    TransferProgress progress(130, kStart);  // 3 blocks
    EXPECT_EQ(progress.Blocks(), 3);
    const struct {
        const char* line;
        Step step;
        int sent;
        const char* text;
    } steps[] = {
        {"1", Step::Connecting, 0, "正在連接控制板…"},
        {"2", Step::Connecting, 0, "正在連接控制板…"},
        {"3", Step::WaitingForGoAhead, 0, "等待控制板准許下載…"},
        {"4", Step::Sending, 0, "正在發送程序…"},
        {"5:1", Step::Sending, 1, "正在發送程序…"},
        {"5:3", Step::Done, 3, "發送完畢，等待結果…"},
    };
    EXPECT_EQ(progress.StepText(), QStringLiteral("正在連接控制板…"));
    for (const auto& s : steps) {
        SCOPED_TRACE(s.line);
        progress.Line(QString::fromLatin1(s.line), kStart + 1s);
        EXPECT_EQ(progress.CurrentStep(), s.step);
        EXPECT_EQ(progress.BlocksSent(), s.sent);
        EXPECT_EQ(progress.StepText(), QString::fromUtf8(s.text));
    }
}

TEST(TransferProgress, AnEmptyImageIsDoneAtTheGoAhead) {
    TransferProgress progress(0, kStart);
    progress.Line("4", kStart);
    EXPECT_EQ(progress.CurrentStep(), Step::Done);
    EXPECT_EQ(progress.TimeLeft(kStart), 0s);
}

TEST(TransferProgress, TimeLeftComesFromTheBlocksSentSoFar) {
    TransferProgress progress(64 * 100, kStart);
    EXPECT_EQ(progress.TimeLeft(kStart), std::nullopt) << "unknown until the board has said go";
    progress.Line("4", kStart + 1s);
    // Before the first block: what the line and the pauses need at the least, about 56 ms a block.
    EXPECT_EQ(progress.TimeLeft(kStart + 1s), 6s);
    // 10 blocks in 2 seconds: 90 more take 18 seconds, less what has passed since the last one.
    progress.Line("5:10", kStart + 3s);
    EXPECT_EQ(progress.TimeLeft(kStart + 3s), 18s);
    EXPECT_EQ(progress.TimeLeft(kStart + 3500ms), 18s) << "rounded up";
    EXPECT_EQ(progress.TimeLeft(kStart + 4s), 17s);
    EXPECT_EQ(progress.DetailText(kStart + 4s), QStringLiteral("已發送 10/100 塊\n剩餘約 17 秒"));
    EXPECT_EQ(progress.TimeLeft(kStart + 60s), 0s) << "never below nothing";
}

TEST(TransferProgress, ARetryIsShownUntilTheNextStep) {
    TransferProgress progress(64, kStart);
    progress.Retrying(2);
    EXPECT_EQ(progress.DetailText(kStart), QStringLiteral("重試：第 2 次（最多 11 次）"));
    progress.Retrying(3);
    EXPECT_EQ(progress.Attempt(), 3);
    progress.Line("1", kStart);
    EXPECT_EQ(progress.Attempt(), 0);
    EXPECT_EQ(progress.DetailText(kStart), QString());
}
