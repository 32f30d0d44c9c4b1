#pragma once

#include <QObject>
#include <QString>

#include "core/chart/flow_object.h"

class QAction;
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
class Prompts;
class TextZoom;

// The editing commands around the chart: undo and redo, cut, copy, paste and delete of a block,
// zooming the chart or the text pane, and the chart as a picture or on paper. Each is a QAction
// (found by object name) on the chart view, so the view's right-click menu lists them and their
// shortcuts work; cut, copy, paste and delete only while the chart has the focus, the others in the
// whole window (the text pane keeps its own undo and clipboard keys).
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
    };
    explicit EditCommands(Parts parts, QObject* parent = nullptr);

    // "ActionUndo", "ActionRedo", "ActionCut", "ActionCopy", "ActionPaste", "ActionDelete",
    // "ActionZoomIn", "ActionZoomOut", "ActionZoomReset", "ActionExport", "ActionPrint".
    QAction* Action(const QString& name) const;

    // How a step that changes `block` is named in the undo and redo commands: "插入「直行」".
    static QString StepName(const char* verb, const chart::Chart& chart, chart::ObjectId block);

private:
    QAction* Add(const char* name, const QString& text, const QString& icon = {});
    void Copy();
    void Cut();
    void Paste();
    void Delete();
    void Zoom(int steps);
    void ExportPicture();
    void Print();
    QString DocumentName() const;
    void Say(const QString& text);
    void UpdateUndoTexts();

    Parts p_;
};

}  // namespace varnoki::gui
