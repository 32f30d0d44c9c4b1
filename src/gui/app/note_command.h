#pragma once

#include <QObject>

class QAction;
class QStatusBar;
class QWidget;

namespace varnoki::chart {
class Chart;
}

namespace varnoki::gui {

class ChartHistory;
class ChartView;
class NoteDialog;
class Prompts;

// "備註…" on the chart view's right-click menu and Ctrl+M: the selected block's note in its dialog.
// OK stores the changed note as one step that undo takes back; an empty note removes it.
class NoteCommand : public QObject {
    Q_OBJECT
public:
    struct Parts {
        QWidget& window;
        chart::Chart& chart;
        ChartView& view;
        ChartHistory& history;
        Prompts& prompts;
        QStatusBar& status;
    };
    // The action "ActionNote" goes on the view's menu before `before` (the end when nullptr).
    NoteCommand(Parts parts, QAction* before, QObject* parent = nullptr);

    NoteDialog& Dialog() { return *dialog_; }

private:
    void EditNote();

    Parts p_;
    NoteDialog* dialog_;
};

}  // namespace varnoki::gui
