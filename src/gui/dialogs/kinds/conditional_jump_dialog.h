#pragma once

#include "gui/dialogs/parameter_dialog.h"

namespace varnoki::gui {

// Conditional jump: the condition first, then the label to jump to when it holds.
class ConditionalJumpDialog : public ParameterDialog {
    Q_OBJECT
public:
    ConditionalJumpDialog(Prompts& prompts, QWidget* parent);
};

}  // namespace varnoki::gui
