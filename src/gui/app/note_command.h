#pragma once

#include <QObject>

class QStatusBar;
class QWidget;

namespace varnoki::chart {
class Chart;
}

namespace varnoki::gui {

class ChartHistory;
class NoteDialog;
class Prompts;

// The note command ("備註…", Ctrl+M): the selected block's note in its dialog. OK stores the changed
// note as one step that undo takes back; an empty note removes it.
class NoteCommand : public QObject {
    Q_OBJECT
public:
    struct Parts {
        QWidget& window;
        chart::Chart& chart;
        ChartHistory& history;
        Prompts& prompts;
        QStatusBar& status;
    };
    explicit NoteCommand(Parts parts, QObject* parent = nullptr);

    NoteDialog& Dialog() { return *dialog_; }
    void EditNote();

private:
    Parts p_;
    NoteDialog* dialog_;
};

}  // namespace varnoki::gui
