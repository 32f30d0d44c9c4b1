#pragma once

#include "gui/dialogs/parameter_dialog.h"

namespace varnoki::gui {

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
