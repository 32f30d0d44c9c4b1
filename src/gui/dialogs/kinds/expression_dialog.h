#pragma once

#include "gui/dialogs/parameter_dialog.h"

namespace varnoki::gui {

// Expression or statement: one line of free program text.
class ExpressionDialog : public ParameterDialog {
    Q_OBJECT
public:
    ExpressionDialog(Prompts& prompts, QWidget* parent);
};

}  // namespace varnoki::gui
