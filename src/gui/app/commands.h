#pragma once

#include <QObject>
#include <QString>
#include <array>
#include <functional>

class QAction;
class QWidget;

namespace varnoki::gui {

// Everything a person can ask the main window to do, from its toolbar, the chart's right-click menu
// or a key. Each command is one action, made once by CommandTable; the toolbar buttons, the "»" menu
// and the right-click menu all show that action, so a command cannot be on a button and not work.
enum class Command {
    NewChart,
    OpenChart,
    SaveChart,
    SaveChartAs,
    Close,
    About,
    Generate,
    Download,
    LoadText,
    SaveText,
    Simulate,
    Examples,
    Undo,
    Redo,
    Cut,
    Copy,
    Paste,
    Delete,
    Note,
    ZoomIn,
    ZoomOut,
    ZoomReset,
    ExportPicture,
    Print,
    ShowParameters,
    ShowFlowLines,
    ShowNotes,
    Help,
};

inline constexpr Command kAllCommands[] = {
    Command::NewChart,      Command::OpenChart, Command::SaveChart,     Command::SaveChartAs, Command::Close,
    Command::About,         Command::Generate,  Command::Download,      Command::LoadText,    Command::SaveText,
    Command::Simulate,      Command::Examples,  Command::Undo,          Command::Redo,        Command::Cut,
    Command::Copy,          Command::Paste,     Command::Delete,        Command::Note,        Command::ZoomIn,
    Command::ZoomOut,       Command::ZoomReset, Command::ExportPicture, Command::Print,       Command::ShowParameters,
    Command::ShowFlowLines, Command::ShowNotes, Command::Help,
};
inline constexpr std::size_t kCommandCount = std::size(kAllCommands);

// A command's text as a tip or a name says it: without the "..." of a menu entry that opens a dialog.
QString WithoutEllipsis(QString text);
// `text` with the first key of `action` after it, as a tool tip says it: "撤銷 (Ctrl+Z)".
QString WithKey(const QString& text, const QAction& action);

// The actions of every command: text, icon, keys and where the keys work. The chart view's
// right-click menu lists those that act on the chart, in groups; the clipboard keys and the note
// key mean the chart's blocks only while the chart has the focus, all other keys work wherever the
// focus is in the window (the text pane keeps its own undo and clipboard keys).
class CommandTable : public QObject {
    Q_OBJECT
public:
    // Makes every command's action, owned by `window`.
    explicit CommandTable(QWidget& window);
    // Lists the chart's commands in the right-click menu of `chartView`, and lets the keys of all the
    // others work in the whole window, whether or not their buttons have room to show.
    void MakeMenu(QWidget& chartView);

    QAction* Action(Command command) const { return actions_.at(Index(command)); }
    // What `command` does. A checkable command's handler runs on each change of its check mark.
    void Handle(Command command, std::function<void()> handler);

signals:
    // After the handler of `command` has run; a command with no handler warns instead.
    void ran(Command command);

private:
    QWidget& window_;
    static std::size_t Index(Command command) { return static_cast<std::size_t>(command); }
    void Run(Command command);

    std::array<QAction*, kCommandCount> actions_{};
    std::array<std::function<void()>, kCommandCount> handlers_;
};

}  // namespace varnoki::gui
