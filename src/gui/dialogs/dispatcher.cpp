#include "gui/dialogs/dispatcher.h"

#include <QComboBox>
#include <QLineEdit>

#include "core/chart/block_edit.h"
#include "core/error.h"
#include "core/text/big5.h"
#include "gui/common/prompts.h"
#include "gui/dialogs/dialog_set.h"
#include "gui/dialogs/dispatch_table.h"
#include "gui/dialogs/parameter_dialog.h"

namespace varnoki::gui {
namespace {

// The text of the edit or list the block's display text is made of, as it stands after closing.
std::string ShownText(const ParameterDialog& dialog, const char* control) {
    if (!control) return {};
    if (const auto* list = dialog.Find<QComboBox>(control)) return text::UnicodeToBig5(list->currentText());
    if (const auto* edit = dialog.Find<QLineEdit>(control)) return text::UnicodeToBig5(edit->text());
    return {};
}

}  // namespace

Dispatcher::Dispatcher(chart::Chart& chart, DialogSet& dialogs, Prompts& prompts, QWidget& window)
    : chart_(chart), dialogs_(dialogs), prompts_(prompts), window_(window) {}

void Dispatcher::dxFlowChart1DblClick() {
    const chart::ObjectId selected = chart_.Flow().SelectedObject();
    const chart::FlowObject* object = chart_.Flow().Find(selected);
    if (!object) return;
    const DispatchRow* row = FindDispatchRow(object->tag);
    ParameterDialog* dialog = row ? dialogs_.Find(row->dialog) : nullptr;
    if (!dialog) return;

    std::optional<chart::BlockEditStart> start;
    try {
        start = chart::BeginBlockEdit(chart_, selected);
    } catch (const Error& error) {
        prompts_.ShowError(&window_,
                           QStringLiteral("這個模塊的參數記錄無法讀取：%1").arg(QString::fromUtf8(error.what())));
        return;
    }
    if (!start) return;

    dialog->LoadFields(row->bindings, start->values);
    switch (dialog->exec()) {
        case ParameterDialog::kOk:
            chart::ApplyBlockEdit(chart_, selected, *start->kindRow, dialog->TakeFields(row->bindings),
                                  ShownText(*dialog, row->shownControl));
            break;
        case ParameterDialog::kDelete:
            chart_.RemoveBlock(selected);
            break;
        default:
            break;
    }
}

}  // namespace varnoki::gui
