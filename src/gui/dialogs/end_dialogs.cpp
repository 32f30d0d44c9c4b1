/*
 * Builds the two end dialogs from a name and caption alone, with no control table.
 */
#include "gui/dialogs/end_dialogs.h"

namespace varnoki::gui {

TFormJieShu::TFormJieShu(Prompts& prompts, QWidget* parent) : ParameterDialog("FormJieShu", "結束", prompts, parent) {}

TFormSubEnd::TFormSubEnd(Prompts& prompts, QWidget* parent)
    : ParameterDialog("FormSubEnd", "子程序結束", prompts, parent) {}

}  // namespace varnoki::gui
