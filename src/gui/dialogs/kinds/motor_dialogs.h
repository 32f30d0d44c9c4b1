#pragma once

#include "gui/dialogs/parameter_dialog.h"

namespace varnoki::gui {

// Start motors: one speed per motor, each an edit and a bar from -255 (reverse) to 255 (forward).
class StartMotorsDialog : public ParameterDialog {
    Q_OBJECT
public:
    StartMotorsDialog(Prompts& prompts, QWidget* parent);
};

// Stop motors: which motion to stop.
class StopMotorsDialog : public ParameterDialog {
    Q_OBJECT
public:
    StopMotorsDialog(Prompts& prompts, QWidget* parent);
};

}  // namespace varnoki::gui
