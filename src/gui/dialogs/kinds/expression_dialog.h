#pragma once

#include "gui/dialogs/parameter_dialog.h"

namespace varnoki::gui {

inline constexpr char kExpressionDialogName[] = "ExpressionDialog";  // FormBiaoDaShi
inline constexpr char kExpressionLabel[] = "ExpressionLabel";        // Label1
inline constexpr char kExpressionEdit[] = "ExpressionEdit";          // Edit1
inline constexpr char kExpressionHint[] = "ExpressionHint";          // Label2

// Expression or statement: one line of free program text.
class ExpressionDialog : public ParameterDialog {
    Q_OBJECT
public:
    ExpressionDialog(Prompts& prompts, QWidget* parent);
};

}  // namespace varnoki::gui
