#pragma once

#include "gui/dialogs/parameter_dialog.h"

namespace varnoki::gui {

inline constexpr char kEndDialogName[] = "EndDialog";                      // FormJieShu
inline constexpr char kSubroutineEndDialogName[] = "SubroutineEndDialog";  // FormSubEnd

// End of program and subroutine end: nothing to set, only Cancel and Delete.
class EndDialog : public ParameterDialog {
    Q_OBJECT
public:
    EndDialog(Prompts& prompts, QWidget* parent);
};

class SubroutineEndDialog : public ParameterDialog {
    Q_OBJECT
public:
    SubroutineEndDialog(Prompts& prompts, QWidget* parent);
};

}  // namespace varnoki::gui
