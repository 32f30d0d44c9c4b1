#include "gui/app/note_command.h"

#include <QAction>
#include <QStatusBar>

#include "core/chart/block_note.h"
#include "core/chart/kind_table.h"
#include "core/error.h"
#include "core/text/big5.h"
#include "gui/app/edit_commands.h"
#include "gui/chart/chart_history.h"
#include "gui/chart/chart_view.h"
#include "gui/common/prompts.h"
#include "gui/dialogs/note_dialog.h"

namespace varnoki::gui {
namespace {

constexpr int kStatusMilliseconds = 15000;

}  // namespace

NoteCommand::NoteCommand(Parts parts, QAction* before, QObject* parent)
    : QObject(parent), p_(parts), dialog_(new NoteDialog(parts.prompts, &parts.window)) {
    auto* action = new QAction(QStringLiteral("備註…"), &p_.view);
    action->setObjectName(QStringLiteral("ActionNote"));
    action->setShortcut(QKeySequence(Qt::CTRL | Qt::Key_M));
    // Like the clipboard keys, it means the chart's block only while the chart has the focus.
    action->setShortcutContext(Qt::WidgetWithChildrenShortcut);
    action->setToolTip(QStringLiteral("備註 (%1)").arg(action->shortcut().toString(QKeySequence::NativeText)));
    connect(action, &QAction::triggered, this, &NoteCommand::EditNote);
    p_.view.insertAction(before, action);
}

void NoteCommand::EditNote() {
    const chart::ObjectId block = p_.chart.Flow().SelectedObject();
    const chart::FlowObject* object = p_.chart.Flow().Find(block);
    const std::optional<chart::Kind> kind = object && p_.chart.IsBlock(block) ? chart::KindOf(*object) : std::nullopt;
    if (!kind) {
        p_.status.showMessage(QStringLiteral("請先點擊要寫備註的模塊。"), kStatusMilliseconds);
        return;
    }
    dialog_->Load(text::Big5ToUnicode(chart::RowOf(*kind).caption), text::Big5ToUnicode(chart::NoteOfObject(*object)));
    if (dialog_->exec() != QDialog::Accepted) return;
    // The dialog has refused whatever Big5 cannot hold.
    const std::string note = text::UnicodeToBig5(dialog_->Note());
    try {
        p_.history.Record(EditCommands::StepName("備註", p_.chart, block),
                          [&] { return chart::SetBlockNote(p_.chart, block, note); });
    } catch (const Error& error) {
        p_.prompts.ShowError(&p_.window,
                             QStringLiteral("這個模塊的參數記錄無法讀取：%1").arg(QString::fromUtf8(error.what())));
    }
    p_.status.clearMessage();
}

}  // namespace varnoki::gui
