#pragma once

#include "gui/dialogs/parameter_dialog.h"

namespace varnoki::gui {

// Delay: the time as an edit and a bar.
class DelayDialog : public ParameterDialog {
    Q_OBJECT
public:
    DelayDialog(Prompts& prompts, QWidget* parent);
};

}  // namespace varnoki::gui
