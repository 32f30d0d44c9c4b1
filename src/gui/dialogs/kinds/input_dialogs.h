#pragma once

#include "gui/dialogs/parameter_dialog.h"

namespace varnoki::gui {

// The three dialogs that read an input into a variable: a letter, "=", and the input to read.

// Port input: a variable = an input port.
class PortInputDialog : public ParameterDialog {
    Q_OBJECT
public:
    PortInputDialog(Prompts& prompts, QWidget* parent);
};

// Switch sensor: a variable = one of the switch inputs.
class SwitchSensorDialog : public ParameterDialog {
    Q_OBJECT
public:
    SwitchSensorDialog(Prompts& prompts, QWidget* parent);
};

// Analogue sensor: a variable = one of the eight converter inputs.
class AnalogSensorDialog : public ParameterDialog {
    Q_OBJECT
public:
    AnalogSensorDialog(Prompts& prompts, QWidget* parent);
};

}  // namespace varnoki::gui
