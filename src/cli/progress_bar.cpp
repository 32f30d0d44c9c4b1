/*
 * Turns a transfer's progress lines into text on standard error: steps "1" to "4" become words,
 * and "5:k" becomes a bar of width kBarWidth showing k of the block count. On a terminal each draw
 * rewrites the one line; otherwise each draw is its own line, and bar lines are thinned to one per
 * tenth of the blocks. Show keeps the latest text even when it is not drawn, so Retrying can
 * append its retry to it; Finish ends a drawn terminal line.
 */
#include "cli/progress_bar.h"

#include <unistd.h>

#include <cstdio>

#include "core/download/transfer_progress.h"

namespace varnoki::cli {
namespace {

constexpr int kBarWidth = 30;

QString StepText(const QString& line) {
    if (line == u"1") return QStringLiteral("已發送開始信息");
    if (line == u"2") return QStringLiteral("控制板已應答");
    if (line == u"3") return QStringLiteral("已發送報頭信息");
    if (line == u"4") return QStringLiteral("已收到控制板的許可信息");
    return line;
}

}  // namespace

// Whether standard error is a terminal is decided once, here, for the bar's whole life.
ProgressBar::ProgressBar(int blocks) : blocks_(blocks), terminal_(isatty(STDERR_FILENO) == 1) {}

void ProgressBar::Show(const QString& line) {
    if (!line.startsWith(u"5:")) {
        latest_ = StepText(line);
        Draw(latest_);
        return;
    }
    const int block = line.mid(2).toInt();
    // Integer scaling of the block to the bar width: block 5 of 20 gives 5 * 30 / 20 = 7 '#' and
    // 23 '-'.
    const int filled = block * kBarWidth / blocks_;
    latest_ = QStringLiteral("[%1%2] %3/%4 塊")
                  .arg(QString(filled, u'#'), QString(kBarWidth - filled, u'-'))
                  .arg(block)
                  .arg(blocks_);
    // Block 5 of 20 falls in tenth 2; off a terminal, a bar in the same tenth as the last one
    // drawn is not printed.
    const int tenth = block * 10 / blocks_;
    if (!terminal_ && tenth == lastTenth_) return;
    lastTenth_ = tenth;
    Draw(latest_);
}

void ProgressBar::Retrying(int attempt) {
    const QString retry = download::RetryText(attempt);
    Draw(latest_.isEmpty() ? retry : QStringLiteral("%1  %2").arg(latest_, retry));
}

void ProgressBar::Finish() {
    // Terminal draws start with "\r" and end without a line feed, so only a line that was drawn
    // needs one here.
    if (terminal_ && drawn_) std::fputs("\n", stderr);
    std::fflush(stderr);
}

void ProgressBar::Draw(const QString& text) {
    // On a terminal the line is rewritten in place; "\033[K" clears what a longer text left.
    std::fputs(qUtf8Printable(terminal_ ? QStringLiteral("\r%1\033[K").arg(text) : text + u'\n'), stderr);
    std::fflush(stderr);
    drawn_ = true;
}

}  // namespace varnoki::cli
