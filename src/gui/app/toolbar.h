#pragma once

#include <QWidget>

class QMenu;
class QToolButton;

namespace varnoki::gui {

// Panel1: the ten flat picture buttons along the top of the main window, each at its fixed place,
// and right of them the program's own: undo, redo, picture export, printing and the simulator.
// Buttons the window is too narrow for are not lost: a "»" button at the right end lists them.
class Toolbar : public QWidget {
    Q_OBJECT
public:
    explicit Toolbar(QWidget* parent = nullptr);
    // The button with the given object name ("SpeedButton1" ... "SpeedButton10", "UndoButton",
    // "RedoButton", "ExportButton", "PrintButton", "SimulateButton", "HelpButton", "ExamplesButton").
    QToolButton* Button(const QString& name) const;

protected:
    void resizeEvent(QResizeEvent* event) override;

private:
    // Hides the buttons that do not fit and shows the "»" button when any is hidden.
    void FitButtons();
    // The "»" menu: one entry per hidden button, doing what a click on the button does.
    void FillOverflowMenu();

    QList<QToolButton*> buttons_;
    QToolButton* overflow_;
    QMenu* overflowMenu_;
};

}  // namespace varnoki::gui
