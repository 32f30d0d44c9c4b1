#pragma once

#include "gui/dialogs/parameter_dialog.h"

namespace varnoki::gui {

inline constexpr char kLoopHeadDialogName[] = "LoopHeadDialog";    // FormFORBegin
inline constexpr char kLoopTailDialogName[] = "LoopTailDialog";    // FormFOREnd
inline constexpr char kLoopCountLabel[] = "LoopCountLabel";        // Label2, loop head
inline constexpr char kLoopCountEdit[] = "LoopCountEdit";          // JvValidateEdit1, loop head
inline constexpr char kLoopVariableLabel[] = "LoopVariableLabel";  // Label1
inline constexpr char kLoopVariableList[] = "LoopVariableList";    // ComboBox1

// Counted loop head: the count and the loop variable.
class LoopHeadDialog : public ParameterDialog {
    Q_OBJECT
public:
    LoopHeadDialog(Prompts& prompts, QWidget* parent);
};

// Counted loop tail: the loop variable, tied to its head only by naming the same one.
class LoopTailDialog : public ParameterDialog {
    Q_OBJECT
public:
    LoopTailDialog(Prompts& prompts, QWidget* parent);
};

}  // namespace varnoki::gui
