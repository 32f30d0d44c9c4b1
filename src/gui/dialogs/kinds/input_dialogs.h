#pragma once

#include "gui/dialogs/parameter_dialog.h"

namespace varnoki::gui {

inline constexpr char kPortInputDialogName[] = "PortInputDialog";        // FormPORTIN
inline constexpr char kSwitchSensorDialogName[] = "SwitchSensorDialog";  // FormDIN
inline constexpr char kAnalogSensorDialogName[] = "AnalogSensorDialog";  // FormAIN
inline constexpr char kInputVariableLabel[] = "InputVariableLabel";      // Label1
inline constexpr char kInputVariableList[] = "InputVariableList";        // ComboBox1
inline constexpr char kInputEqualsLabel[] = "InputEqualsLabel";          // Label2
inline constexpr char kInputSourceLabel[] = "InputSourceLabel";          // Label3
inline constexpr char kInputSourceList[] = "InputSourceList";            // ComboBox2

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
