/*
 * Opens the parameter dialog of the block selected in the flowchart and turns how it was closed
 * into a chart change. The block's kind picks the dialog from the dialog set, the core begins the
 * edit and supplies the record's values, and these are loaded before the dialog runs modally. OK
 * hands the dialog's fields and shown text to the core, Delete removes the block, and any other
 * result leaves the chart as it was.
 */
#include "gui/dialogs/dispatcher.h"

#include <QLineEdit>

#include "core/chart/block_edit.h"
#include "core/chart/kind_table.h"
#include "core/error.h"
#include "core/text/big5.h"
#include "gui/common/prompts.h"
#include "gui/dialogs/dialog_set.h"
#include "gui/dialogs/parameter_dialog.h"

namespace varnoki::gui {
namespace {

// The text of the edit or list the block's display text is made of, as it stands after closing.
std::string ShownText(const ParameterDialog& dialog) {
    // Dialogs whose row names no shown control yield an empty text.
    const QLineEdit* edit = dialog.ShownEdit();
    return edit ? text::UnicodeToBig5(edit->text()).bytes() : std::string();
}

}  // namespace

Dispatcher::Dispatcher(chart::Chart& chart, DialogSet& dialogs, Prompts& prompts, QWidget& window)
    : chart_(chart), dialogs_(dialogs), prompts_(prompts), window_(window) {}

void Dispatcher::EditSelectedBlock() {
    const chart::ObjectId selected = chart_.Flow().SelectedObject();
    const chart::FlowObject* object = chart_.Flow().Find(selected);
    // An id missing from the flow, or an object without a kind, ends here with nothing opened.
    const std::optional<chart::Kind> kind = object ? chart::KindOf(*object) : std::nullopt;
    if (!kind) return;
    ParameterDialog* dialog = dialogs_.Find(*kind);
    if (!dialog) return;

    std::optional<chart::BlockEditStart> start;
    try {
        // An unreadable record throws; the error is shown and no dialog opens.
        start = chart::BeginBlockEdit(chart_, selected);
    } catch (const Error& error) {
        prompts_.ShowError(&window_,
                           QStringLiteral("這個模塊的參數記錄無法讀取：%1").arg(QString::fromUtf8(error.what())));
        return;
    }
    if (!start) return;

    // Loading before exec replaces whatever the dialog kept from its last showing.
    dialog->LoadFields(start->values);
    switch (dialog->exec()) {
        case ParameterDialog::kOk:
            // The fields and shown text are read after the dialog has closed.
            chart::ApplyBlockEdit(chart_, selected, *start->kindRow, dialog->TakeFields(), ShownText(*dialog));
            break;
        case ParameterDialog::kDelete:
            chart_.RemoveBlock(selected);
            break;
        default:
            break;
    }
}

}  // namespace varnoki::gui
