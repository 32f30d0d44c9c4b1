#pragma once

// What a person watching a download is shown: the step the exchange is in, the blocks sent, the
// retries and the time left, worked out from the transfer's progress lines, retry notices and the
// clock.

#include <QString>
#include <QtGlobal>
#include <chrono>
#include <optional>

namespace varnoki::download {

// Says that the frame in progress goes again, at which attempt of how many.
QString RetryText(int attempt);

class TransferProgress {
public:
    using Clock = std::chrono::steady_clock;
    enum class Step { Connecting, WaitingForGoAhead, Sending, Done };

    TransferProgress() = default;
    TransferProgress(qsizetype imageLength, Clock::time_point started);

    // One of "1", "2", "3", "4", "5:k".
    void Line(const QString& line, Clock::time_point now);
    void Retrying(int attempt);

    Step CurrentStep() const { return step_; }
    int Blocks() const { return blocks_; }
    int BlocksSent() const { return blocksSent_; }
    // The attempt of the frame in progress when it went again; 0 at its first attempt.
    int Attempt() const { return attempt_; }
    // Nothing until the board has given the go-ahead.
    std::optional<std::chrono::seconds> TimeLeft(Clock::time_point now) const;

    QString StepText() const;
    // Blocks sent, time left and retries, a line each.
    QString DetailText(Clock::time_point now) const;

private:
    qsizetype imageLength_ = 0;
    int blocks_ = 0;
    int blocksSent_ = 0;
    int attempt_ = 0;
    Step step_ = Step::Connecting;
    Clock::time_point started_{};
    Clock::time_point sendingSince_{};
    Clock::time_point lastBlockAt_{};
};

}  // namespace varnoki::download
