#pragma once

#include <QWidget>

class QMenu;
class QToolButton;

namespace varnoki::gui {

class CommandTable;

// The ten flat picture buttons along the top of the main window, each at its fixed place, and right
// of them the program's own: undo, redo, picture export, printing, the simulator, help, the examples
// and what the chart shows. Each button shows its command's action, icon, tip and all.
// Buttons the window is too narrow for are not lost: a "»" button at the right end lists them.
class Toolbar : public QWidget {
    Q_OBJECT
public:
    Toolbar(const CommandTable& commands, QWidget* parent = nullptr);

protected:
    void resizeEvent(QResizeEvent* event) override;

private:
    // Hides the buttons that do not fit and shows the "»" button when any is hidden.
    void FitButtons();
    // The "»" menu: one entry per hidden button, triggering its action.
    void FillOverflowMenu();

    QList<QToolButton*> buttons_;
    QToolButton* overflow_;
    QMenu* overflowMenu_;
};

}  // namespace varnoki::gui
