#pragma once

#include "gui/dialogs/parameter_dialog.h"

namespace varnoki::gui {

// Conditional jump: the condition first, then the label to jump to when it holds.
class TFormGOTOIF : public ParameterDialog {
    Q_OBJECT
public:
    TFormGOTOIF(Prompts& prompts, QWidget* parent);
};

// Expression or statement: one line of free program text.
class TFormBiaoDaShi : public ParameterDialog {
    Q_OBJECT
public:
    TFormBiaoDaShi(Prompts& prompts, QWidget* parent);
};

// End of program and subroutine end: nothing to set, only Cancel and Delete.
class TFormJieShu : public ParameterDialog {
    Q_OBJECT
public:
    TFormJieShu(Prompts& prompts, QWidget* parent);
};

class TFormSubEnd : public ParameterDialog {
    Q_OBJECT
public:
    TFormSubEnd(Prompts& prompts, QWidget* parent);
};

}  // namespace varnoki::gui
