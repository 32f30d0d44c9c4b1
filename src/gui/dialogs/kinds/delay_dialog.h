#pragma once

#include "gui/dialogs/parameter_dialog.h"

namespace varnoki::gui {

inline constexpr char kDelayDialogName[] = "DelayDialog";    // FormYanShi
inline constexpr char kDelayTimeLabel[] = "DelayTimeLabel";  // Label2
inline constexpr char kDelayTimeEdit[] = "DelayTimeEdit";    // JvValidateEdit1
inline constexpr char kDelayTimeBar[] = "DelayTimeBar";      // ScrollBar1

// Delay: the time as an edit and a bar.
class DelayDialog : public ParameterDialog {
    Q_OBJECT
public:
    DelayDialog(Prompts& prompts, QWidget* parent);
};

}  // namespace varnoki::gui
