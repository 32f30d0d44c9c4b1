/*
 * Turns the rows of a static table into one QAction per Command and routes every action to a
 * handler registered by command. The constructor makes the actions, owned by the window, and ties
 * each one's triggered (or toggled) signal to Run. Run calls the handler stored by Handle, then
 * emits ran. MakeMenu must come after construction: it puts the chart's commands on the chart view
 * in separated groups and puts every other action on the window. Actions and handlers live in
 * arrays indexed by the enum's value, so the table, kAllCommands and the enum must agree in order.
 */
#include "gui/app/commands.h"

#include <QAction>
#include <QIcon>
#include <QKeySequence>
#include <QWidget>
#include <initializer_list>

#include "gui/common/main_window_names.h"
#include "gui/common/standard_keys.h"

namespace varnoki::gui {
namespace {

// Checked at compile time: kAllCommands[i] must equal i for every i, so that Index(command) picks
// the right slot in both arrays.
constexpr bool InEnumOrder() {
    for (std::size_t i = 0; i < kCommandCount; ++i)
        if (static_cast<std::size_t>(kAllCommands[i]) != i) return false;
    return true;
}
static_assert(InEnumOrder(), "kAllCommands lists every command once, in the order of the enum");

// Sentinel for an empty `usual` or `also` field; KeysOf adds no shortcut for it.
constexpr QKeyCombination kNoKey = Qt::Key_unknown;

// One row per command. Rows that give fewer initialisers take the defaults: no standard key, no
// keys, window-wide context and not checkable.
struct CommandRow {
    Command command;
    const char* name;  // the action's object name
    const char* text;  // in menus
    const char* tip;   // the tool tip; when null, the text with its key
    const char* icon;  // resources/toolbar/<icon>.svg; null for none
    // The desktop theme's keys, then `usual` where the theme lacks it, then `also`.
    QKeySequence::StandardKey standardKey = QKeySequence::UnknownKey;
    QKeyCombination usual = kNoKey;
    QKeyCombination also = kNoKey;
    Qt::ShortcutContext context = Qt::WindowShortcut;
    bool checkable = false;
};

// The key fires only while the widget holding the action, or one of its children, has the focus;
// MakeMenu puts these actions on the chart view.
constexpr auto kChartFocus = Qt::WidgetWithChildrenShortcut;

// The toolbar's own commands say no key in their tips: the buttons never did.
const CommandRow kRows[] = {
    {Command::NewChart, kNewChartAction, "新建流程圖", "新建流程圖", "new", QKeySequence::New, Qt::CTRL | Qt::Key_N},
    {Command::OpenChart, kOpenChartAction, "打開流程圖", "打開流程圖", "open", QKeySequence::Open,
     Qt::CTRL | Qt::Key_O},
    {Command::SaveChart, kSaveChartAction, "保存流程圖", "保存流程圖", "save", QKeySequence::Save,
     Qt::CTRL | Qt::Key_S},
    {Command::SaveChartAs, kSaveChartAsAction, "流程圖另存為", "流程圖另存為", "save_as", QKeySequence::SaveAs,
     Qt::CTRL | Qt::SHIFT | Qt::Key_S},
    {Command::Close, kCloseAction, "關閉", "關閉", "close"},
    {Command::About, kAboutAction, "關于", "關于", "about"},
    {Command::Generate, kGenerateAction, "生成程序", "生成程序", "generate", QKeySequence::UnknownKey, Qt::Key_F5},
    {Command::Download, kDownloadAction, "下載到控制板", "下載到控制板", "download"},
    {Command::LoadText, kLoadTextAction, "讀入程序文本", "讀入程序文本", "load_text"},
    {Command::SaveText, kSaveTextAction, "保存程序文本", "保存程序文本", "save_text"},
    {Command::Simulate, kSimulateAction, "模擬運行", nullptr, "simulate", QKeySequence::UnknownKey, Qt::Key_F9},
    {Command::Examples, kExamplesAction, "範例", "範例", "examples"},
    {Command::Undo, kUndoAction, "撤銷", nullptr, "undo", QKeySequence::Undo, Qt::CTRL | Qt::Key_Z},
    {Command::Redo, kRedoAction, "重做", nullptr, "redo", QKeySequence::UnknownKey, Qt::CTRL | Qt::Key_Y,
     Qt::CTRL | Qt::SHIFT | Qt::Key_Z},
    {Command::Cut, kCutAction, "剪切", nullptr, nullptr, QKeySequence::Cut, Qt::CTRL | Qt::Key_X, kNoKey, kChartFocus},
    {Command::Copy, kCopyAction, "複製", nullptr, nullptr, QKeySequence::Copy, Qt::CTRL | Qt::Key_C, kNoKey,
     kChartFocus},
    {Command::Paste, kPasteAction, "粘貼", nullptr, nullptr, QKeySequence::Paste, Qt::CTRL | Qt::Key_V, kNoKey,
     kChartFocus},
    {Command::Delete, kDeleteAction, "刪除", nullptr, nullptr, QKeySequence::Delete, Qt::Key_Delete, kNoKey,
     kChartFocus},
    {Command::Note, kNoteAction, "備註…", nullptr, nullptr, QKeySequence::UnknownKey, Qt::CTRL | Qt::Key_M, kNoKey,
     kChartFocus},
    {Command::ZoomIn, kZoomInAction, "放大", nullptr, nullptr, QKeySequence::ZoomIn, Qt::CTRL | Qt::Key_Plus,
     Qt::CTRL | Qt::Key_Equal},
    {Command::ZoomOut, kZoomOutAction, "縮小", nullptr, nullptr, QKeySequence::ZoomOut, Qt::CTRL | Qt::Key_Minus},
    {Command::ZoomReset, kZoomResetAction, "原始大小", nullptr, nullptr, QKeySequence::UnknownKey,
     Qt::CTRL | Qt::Key_0},
    {Command::ExportPicture, kExportAction, "導出圖片...", nullptr, "export", QKeySequence::UnknownKey,
     Qt::CTRL | Qt::Key_E},
    {Command::Print, kPrintAction, "打印...", nullptr, "print", QKeySequence::Print, Qt::CTRL | Qt::Key_P},
    {Command::ShowParameters, kShowParametersAction, "顯示參數", nullptr, "parameters", QKeySequence::UnknownKey,
     kNoKey, kNoKey, Qt::WindowShortcut, true},
    {Command::ShowFlowLines, kShowFlowLinesAction, "顯示流程線", nullptr, "flow_lines", QKeySequence::UnknownKey,
     kNoKey, kNoKey, Qt::WindowShortcut, true},
    {Command::ShowNotes, kShowNotesAction, "顯示備註", nullptr, "notes", QKeySequence::UnknownKey, kNoKey, kNoKey,
     Qt::WindowShortcut, true},
    {Command::Help, kHelpAction, "說明", nullptr, "help", QKeySequence::UnknownKey, Qt::Key_F1},
};
// The counts match, and each row writes its action into the slot of its own command.
static_assert(std::size(kRows) == kCommandCount, "every command has its row");

// The chart view's right-click menu, in groups parted by separators.
const std::initializer_list<std::initializer_list<Command>> kChartMenu = {
    {Command::Undo, Command::Redo},
    {Command::Cut, Command::Copy, Command::Paste, Command::Delete, Command::Note},
    {Command::ZoomIn, Command::ZoomOut, Command::ZoomReset},
    {Command::ExportPicture, Command::Print},
    {Command::ShowParameters, Command::ShowFlowLines, Command::ShowNotes},
    {Command::Help},
};

// A theme key goes through StandardKeys with `usual` as the fallback; with no theme key, `usual`
// stands alone; `also` is always appended last. Redo: no theme key, usual Ctrl+Y, also
// Ctrl+Shift+Z, giving [Ctrl+Y, Ctrl+Shift+Z]. Close has neither key and gets an empty list.
QList<QKeySequence> KeysOf(const CommandRow& row) {
    QList<QKeySequence> keys;
    if (row.standardKey != QKeySequence::UnknownKey)
        keys = StandardKeys(row.standardKey, QKeySequence(row.usual));
    else if (row.usual != kNoKey)
        keys << QKeySequence(row.usual);
    if (row.also != kNoKey) keys << QKeySequence(row.also);
    return keys;
}

}  // namespace

// Removes every three-dot run and every U+2026 character, so "導出圖片..." becomes "導出圖片".
QString WithoutEllipsis(QString text) { return text.remove(QStringLiteral("...")).remove(QChar(0x2026)); }

// QAction::shortcut() is the first of the action's shortcuts. With no shortcut at all, the text
// comes back unchanged; otherwise the key is written in the platform's native form.
QString WithKey(const QString& text, const QAction& action) {
    return action.shortcut().isEmpty()
               ? text
               : QStringLiteral("%1 (%2)").arg(text, action.shortcut().toString(QKeySequence::NativeText));
}

// The table is a child of the window and is deleted with it.
CommandTable::CommandTable(QWidget& window) : QObject(&window), window_(window) {
    for (const CommandRow& row : kRows) {
        auto* action = new QAction(QString::fromUtf8(row.text), &window);
        action->setObjectName(QLatin1String(row.name));
        if (row.icon) action->setIcon(QIcon(QStringLiteral(":/toolbar/%1.svg").arg(QLatin1String(row.icon))));
        action->setShortcuts(KeysOf(row));
        action->setShortcutContext(row.context);
        action->setCheckable(row.checkable);
        // Must follow setShortcuts, because WithKey reads the action's keys. Simulate has no tip
        // of its own and F9, so its tip becomes "模擬運行 (F9)".
        action->setToolTip(row.tip ? QString::fromUtf8(row.tip) : WithKey(WithoutEllipsis(action->text()), *action));
        const Command command = row.command;
        // toggled fires on a click and also when code calls setChecked, so a checkable handler
        // runs for both.
        if (row.checkable)
            connect(action, &QAction::toggled, this, [this, command] { Run(command); });
        else
            connect(action, &QAction::triggered, this, [this, command] { Run(command); });
        // at() throws on an index outside the array rather than writing past it.
        actions_.at(Index(command)) = action;
    }
}

// A separator action goes before every group except the first. The view's action list is the
// source of its right-click menu.
void CommandTable::MakeMenu(QWidget& chartView) {
    bool first = true;
    for (const auto& group : kChartMenu) {
        if (!first) {
            auto* separator = new QAction(&chartView);
            separator->setSeparator(true);
            chartView.addAction(separator);
        }
        first = false;
        for (Command command : group) chartView.addAction(Action(command));
    }
    // Qt only fires an action's shortcut when the action sits on a shown widget, so the actions
    // left off the view are added to the window.
    for (QAction* action : actions_)
        if (!chartView.actions().contains(action)) window_.addAction(action);
}

// Replaces any handler already registered for the command.
void CommandTable::Handle(Command command, std::function<void()> handler) {
    handlers_.at(Index(command)) = std::move(handler);
}

// Handlers stay in place while running; an empty std::function means the command was never given
// one.
void CommandTable::Run(Command command) {
    const std::function<void()>& handler = handlers_.at(Index(command));
    if (!handler) {
        qWarning("The command %s does nothing.", qPrintable(Action(command)->objectName()));
        return;
    }
    handler();
    emit ran(command);
}

}  // namespace varnoki::gui
