/*
 * Turns progress lines and retry notices into the step, block counts and retry attempt a user
 * sees, and estimates the time left. Before any block is reported, the estimate uses a fixed time
 * per block. After that, it uses the average time per block since sending began.
 */
#include "core/download/transfer_progress.h"

#include <QStringList>

#include "core/download/exchange.h"
#include "core/download/frame.h"

namespace varnoki::download {
namespace {

using namespace std::chrono_literals;

// Before the first block has gone, a block is expected to take what the line and the pause after
// it need at the least: 64 data bytes, 4 of framing and the board's answer at 115200 baud.
constexpr auto kExpectedBlockTime = (kBlockSize + 5) * 87us + kBlockPause;

// Negative durations count as zero, so a transfer running late shows 0 seconds, never a negative
// count; 1.2 s rounds up to 2 s.
std::chrono::seconds RoundedUp(std::chrono::steady_clock::duration time) {
    return std::chrono::ceil<std::chrono::seconds>(std::max(time, std::chrono::steady_clock::duration::zero()));
}

}  // namespace

QString RetryText(int attempt) {
    return QStringLiteral("重試：第 %1 次（最多 %2 次）").arg(attempt).arg(kFrameAttempts);
}

TransferProgress::TransferProgress(qsizetype imageLength, Clock::time_point started)
    : imageLength_(imageLength), blocks_(BlockCount(imageLength)), started_(started) {}

void TransferProgress::Line(const QString& line, Clock::time_point now) {
    // Any progress line clears the retry attempt shown, until the next Retrying call sets it
    // again.
    attempt_ = 0;
    if (line == u"3") {
        step_ = Step::WaitingForGoAhead;
    } else if (line == u"4") {
        // An empty image has no blocks, so the go-ahead leads straight to Done.
        step_ = blocks_ == 0 ? Step::Done : Step::Sending;
        sendingSince_ = lastBlockAt_ = now;
    } else if (line.startsWith(u"5:")) {
        // A malformed count after "5:" reads as 0, since toInt gives 0 when it cannot parse.
        blocksSent_ = line.mid(2).toInt();
        lastBlockAt_ = now;
        if (blocksSent_ >= blocks_) step_ = Step::Done;
    }
}

void TransferProgress::Retrying(int attempt) { attempt_ = attempt; }

std::optional<std::chrono::seconds> TransferProgress::TimeLeft(Clock::time_point now) const {
    if (step_ == Step::Done) return 0s;
    if (step_ != Step::Sending) return std::nullopt;
    const int remaining = blocks_ - blocksSent_;
    if (blocksSent_ == 0) return RoundedUp(remaining * kExpectedBlockTime - (now - sendingSince_));
    // For example, 10 blocks reported 5 s after sending began gives 0.5 s each; with 30 blocks
    // left and 1 s since the last one, 30 × 0.5 − 1 = 14 s remain.
    const auto perBlock = (lastBlockAt_ - sendingSince_) / blocksSent_;
    return RoundedUp(remaining * perBlock - (now - lastBlockAt_));
}

QString TransferProgress::StepText() const {
    switch (step_) {
        case Step::Connecting:
            return QStringLiteral("正在連接控制板…");
        case Step::WaitingForGoAhead:
            return QStringLiteral("等待控制板准許下載…");
        case Step::Sending:
            return QStringLiteral("正在發送程序…");
        case Step::Done:
            return QStringLiteral("發送完畢，等待結果…");
    }
    return {};
}

QString TransferProgress::DetailText(Clock::time_point now) const {
    QStringList parts;
    if (step_ == Step::Sending || step_ == Step::Done)
        parts << QStringLiteral("已發送 %1/%2 塊").arg(blocksSent_).arg(blocks_);
    if (const auto left = TimeLeft(now); left && step_ == Step::Sending)
        parts << QStringLiteral("剩餘約 %1 秒").arg(left->count());
    if (attempt_ > 0) parts << RetryText(attempt_);
    return parts.join(QLatin1Char('\n'));
}

}  // namespace varnoki::download
