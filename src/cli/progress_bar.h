#pragma once

// Shows the progress lines and retries of a transfer on standard error: redrawn in place on a
// terminal; otherwise a line per step, per tenth of the blocks and per retry.

#include <QString>

namespace varnoki::cli {

class ProgressBar {
public:
    explicit ProgressBar(int blocks);

    // Takes a progress line of the transfer: "1" to "4", or "5:k".
    void Show(const QString& line);
    // Takes a retry of the frame in progress (attempt 2 to 11), shown after the latest step or bar.
    void Retrying(int attempt);
    // Ends the bar's line before the outcome is printed.
    void Finish();

private:
    void Draw(const QString& text);

    const int blocks_;
    const bool terminal_;
    bool drawn_ = false;
    int lastTenth_ = -1;
    QString latest_;  // the step or bar of the latest progress line, drawn or not
};

}  // namespace varnoki::cli
