#pragma once

#include <QObject>
#include <QString>

class QPlainTextEdit;
class QStatusBar;
class QWidget;

namespace varnoki::chart {
class Chart;
}
namespace varnoki::document {
class DocumentSession;
}

namespace varnoki::gui {

class ChartHistory;
class ChartView;
class CommandTable;
class Prompts;
class TextZoom;

// What the editing commands around the chart do: cut, copy, paste and delete of a block, zooming the
// chart or the text pane, and the chart as a picture or on paper. It also keeps the undo and redo
// commands saying which step they take back or do again, and whether there is one.
class EditCommands : public QObject {
    Q_OBJECT
public:
    struct Parts {
        QWidget& window;
        chart::Chart& chart;
        ChartView& view;
        QPlainTextEdit& memo;
        TextZoom& textZoom;
        ChartHistory& history;
        Prompts& prompts;
        QStatusBar& status;
        const document::DocumentSession& session;
        const CommandTable& commands;
    };
    explicit EditCommands(Parts parts, QObject* parent = nullptr);

    // The selected block, each for the clipboard of any running copy of the program.
    void Copy();
    void Cut();
    void Paste();
    void Delete();
    // `steps` zoom steps larger (smaller when negative), or 100% when 0.
    void Zoom(int steps);
    void ExportPicture();
    void Print();

private:
    QString DocumentName() const;
    void Say(const QString& text);
    void UpdateUndoTexts();

    Parts p_;
};

}  // namespace varnoki::gui
