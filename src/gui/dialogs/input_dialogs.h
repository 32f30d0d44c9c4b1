#pragma once

#include "gui/dialogs/parameter_dialog.h"

namespace varnoki::gui {

// The three dialogs that read an input into a variable: a letter, "=", and the input to read.

// Port input: a variable = an input port.
class TFormPORTIN : public ParameterDialog {
    Q_OBJECT
public:
    TFormPORTIN(Prompts& prompts, QWidget* parent);
};

// Switch sensor: a variable = one of the switch inputs.
class TFormDIN : public ParameterDialog {
    Q_OBJECT
public:
    TFormDIN(Prompts& prompts, QWidget* parent);
};

// Analogue sensor: a variable = one of the eight converter inputs.
class TFormAIN : public ParameterDialog {
    Q_OBJECT
public:
    TFormAIN(Prompts& prompts, QWidget* parent);
};

}  // namespace varnoki::gui
