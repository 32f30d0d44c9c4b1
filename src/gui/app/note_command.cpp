/*
 * Edits the selected block's note. EditNote accepts the selection only when it is a block of a
 * known kind, loads that kind's caption and the current note into the dialog after converting both
 * from Big5, and on OK converts the text back to Big5. It then stores the text through the chart
 * history as one undoable step.
 */
#include "gui/app/note_command.h"

#include <QStatusBar>

#include "core/chart/block_note.h"
#include "core/chart/kind_table.h"
#include "core/error.h"
#include "core/text/big5.h"
#include "gui/chart/chart_history.h"
#include "gui/common/prompts.h"
#include "gui/dialogs/note_dialog.h"

namespace varnoki::gui {
namespace {

constexpr int kStatusMilliseconds = 15000;

}  // namespace

NoteCommand::NoteCommand(Parts parts, QObject* parent)
    : QObject(parent), p_(parts), dialog_(new NoteDialog(parts.prompts, &parts.window)) {}

void NoteCommand::EditNote() {
    const chart::ObjectId block = p_.chart.Flow().SelectedObject();
    const chart::FlowObject* object = p_.chart.Flow().Find(block);
    // A selection that is missing, is not a block, or has no known kind gives no kind, so the hint
    // below is shown instead of the dialog.
    const std::optional<chart::Kind> kind = object && p_.chart.IsBlock(block) ? chart::KindOf(*object) : std::nullopt;
    if (!kind) {
        p_.status.showMessage(QStringLiteral("請先點擊要寫備註的模塊。"), kStatusMilliseconds);
        return;
    }
    dialog_->Load(text::Big5ToUnicode(chart::RowOf(*kind).caption),
                  text::Big5ToUnicode(text::Big5View(chart::NoteOfObject(*object))));
    if (dialog_->exec() != QDialog::Accepted) return;
    // The dialog has refused whatever Big5 cannot hold.
    const std::string note = text::UnicodeToBig5(dialog_->Note()).bytes();
    try {
        // If SetBlockNote throws, the exception leaves Record before Push, so no step is recorded
        // and the error is reported instead.
        p_.history.RecordStep("備註", block, [&] { return chart::SetBlockNote(p_.chart, block, note); });
    } catch (const Error& error) {
        p_.prompts.ShowError(&p_.window,
                             QStringLiteral("這個模塊的參數記錄無法讀取：%1").arg(QString::fromUtf8(error.what())));
    }
    // Reached only after OK, so a hint left by an earlier attempt without a block does not stay on
    // screen.
    p_.status.clearMessage();
}

}  // namespace varnoki::gui
