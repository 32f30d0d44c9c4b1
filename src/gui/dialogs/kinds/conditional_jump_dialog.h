#pragma once

#include "gui/dialogs/parameter_dialog.h"

namespace varnoki::gui {

inline constexpr char kConditionalJumpDialogName[] = "ConditionalJumpDialog";  // FormGOTOIF
inline constexpr char kConditionLabel[] = "ConditionLabel";                    // Label2
inline constexpr char kConditionEdit[] = "ConditionEdit";                      // Edit2
inline constexpr char kJumpTargetLabel[] = "JumpTargetLabel";                  // Label1
inline constexpr char kJumpTargetEdit[] = "JumpTargetEdit";                    // Edit1

// Conditional jump: the condition first, then the label to jump to when it holds.
class ConditionalJumpDialog : public ParameterDialog {
    Q_OBJECT
public:
    ConditionalJumpDialog(Prompts& prompts, QWidget* parent);
};

}  // namespace varnoki::gui
