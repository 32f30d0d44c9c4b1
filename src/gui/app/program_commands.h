#pragma once

#include <QString>

class QPlainTextEdit;
class QStatusBar;
class QWidget;

namespace varnoki::chart {
class Chart;
}

namespace varnoki::gui {

class ProblemsPane;
class Prompts;
class DownloadWindow;

// Generate and Download on the toolbar. The text pane holds either the program Generate made from
// the chart or the pupil's own (typed, or read from a text file). Download sends the pupil's own as
// it stands, but never, without asking, a program made from a chart that has changed since: the
// robot would then do something else than the chart on the screen says.
class ProgramCommands {
public:
    struct Parts {
        QWidget& window;
        chart::Chart& chart;
        QPlainTextEdit& memo;
        ProblemsPane& problems;
        Prompts& prompts;
        QStatusBar& status;
        DownloadWindow& download;
    };
    explicit ProgramCommands(Parts parts) : p_(parts) {}

    // The chart's program into the text pane; false, the reason shown, when it cannot be made.
    bool Generate();
    void Download();

private:
    Parts p_;
    // What the last Generate put into the pane. The pane holds a program made from the chart while
    // its text is this; a hand edit or a text file makes it the pupil's own.
    QString generated_;
};

}  // namespace varnoki::gui
