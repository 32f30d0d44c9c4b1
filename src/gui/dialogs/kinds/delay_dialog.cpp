/*
 * Builds the delay dialog from a three-row table: a label, then a numeric edit and a bar that both
 * span 0 to 32767.
 */
#include "gui/dialogs/kinds/delay_dialog.h"

#include <QScrollBar>

#include "gui/widgets/scroll_edit_pair.h"
#include "gui/widgets/validate_edit.h"

namespace varnoki::gui {
namespace {

using enum ControlKind;

constexpr ControlRow kDelayControls[] = {
    {kDelayTimeLabel, Label, 16, 13, 0, 0, "時間長度:"},
    {kDelayTimeEdit, NumericEdit, 114, 10, 85, 0, "0", nullptr, 0, 32767},
    {kDelayTimeBar, ScrollBar, 16, 37, 265, 16, nullptr, nullptr, 0, 32767},
};

}  // namespace

DelayDialog::DelayDialog(Prompts& prompts, QWidget* parent)
    : ParameterDialog(kDelayDialogName, "延時", {313, 118, 297, 73}, kDelayControls, prompts, parent) {
    // The link needs both controls made, so it runs after the base constructor; each is found by
    // the name the table gave it.
    LinkScrollBarAndEdit(Require<QScrollBar>(kDelayTimeBar), Require<ValidateEdit>(kDelayTimeEdit));
}

}  // namespace varnoki::gui
