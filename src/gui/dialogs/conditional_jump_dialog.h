#pragma once

#include "gui/dialogs/parameter_dialog.h"

namespace varnoki::gui {

// Conditional jump: the condition first, then the label to jump to when it holds.
class TFormGOTOIF : public ParameterDialog {
    Q_OBJECT
public:
    TFormGOTOIF(Prompts& prompts, QWidget* parent);
};

}  // namespace varnoki::gui
