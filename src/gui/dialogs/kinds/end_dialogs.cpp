/*
 * Builds the end and subroutine-end dialogs from a name and caption alone, with no control table,
 * so neither has fields to bind.
 */
#include "gui/dialogs/kinds/end_dialogs.h"

namespace varnoki::gui {

EndDialog::EndDialog(Prompts& prompts, QWidget* parent) : ParameterDialog(kEndDialogName, "結束", prompts, parent) {}

SubroutineEndDialog::SubroutineEndDialog(Prompts& prompts, QWidget* parent)
    : ParameterDialog(kSubroutineEndDialogName, "子程序結束", prompts, parent) {}

}  // namespace varnoki::gui
