#pragma once

#include "gui/dialogs/parameter_dialog.h"

namespace varnoki::gui {

inline constexpr char kDriveDialogName[] = "DriveDialog";          // FormZhiXing
inline constexpr char kTurnDialogName[] = "TurnDialog";            // FormZhuanXiang
inline constexpr char kMotionActionGroup[] = "MotionActionGroup";  // RadioGroup1
inline constexpr char kMotionTimeLabel[] = "MotionTimeLabel";      // Label2
inline constexpr char kMotionTimeEdit[] = "MotionTimeEdit";        // JvValidateEdit1
inline constexpr char kMotionTimeBar[] = "MotionTimeBar";          // ScrollBar1

// The drive and turn dialogs: the four actions in a radio group, then the time as an edit and a bar.
class DriveTurnDialog : public ParameterDialog {
    Q_OBJECT
protected:
    DriveTurnDialog(const char* name, const char* caption, const char* actions, Prompts& prompts, QWidget* parent);
};

class DriveDialog : public DriveTurnDialog {
    Q_OBJECT
public:
    DriveDialog(Prompts& prompts, QWidget* parent);
};

class TurnDialog : public DriveTurnDialog {
    Q_OBJECT
public:
    TurnDialog(Prompts& prompts, QWidget* parent);
};

}  // namespace varnoki::gui
