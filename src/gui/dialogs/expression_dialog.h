#pragma once

#include "gui/dialogs/parameter_dialog.h"

namespace varnoki::gui {

// Expression or statement: one line of free program text.
class TFormBiaoDaShi : public ParameterDialog {
    Q_OBJECT
public:
    TFormBiaoDaShi(Prompts& prompts, QWidget* parent);
};

}  // namespace varnoki::gui
