#pragma once

#include "gui/dialogs/parameter_dialog.h"

namespace varnoki::gui {

inline constexpr char kStartMotorsDialogName[] = "StartMotorsDialog";        // FormQiDongDJ
inline constexpr char kStopMotorsDialogName[] = "StopMotorsDialog";          // FormTingZhiDJ
inline constexpr char kLeftMotorEdit[] = "LeftMotorEdit";                    // JvValidateEdit1
inline constexpr char kLeftMotorBar[] = "LeftMotorBar";                      // ScrollBar1
inline constexpr char kLeftMotorLabel[] = "LeftMotorLabel";                  // Label2
inline constexpr char kLeftMotorReverseLabel[] = "LeftMotorReverseLabel";    // Label3
inline constexpr char kLeftMotorStopLabel[] = "LeftMotorStopLabel";          // Label4
inline constexpr char kLeftMotorForwardLabel[] = "LeftMotorForwardLabel";    // Label5
inline constexpr char kRightMotorEdit[] = "RightMotorEdit";                  // JvValidateEdit2
inline constexpr char kRightMotorBar[] = "RightMotorBar";                    // ScrollBar2
inline constexpr char kRightMotorLabel[] = "RightMotorLabel";                // Label1
inline constexpr char kRightMotorReverseLabel[] = "RightMotorReverseLabel";  // Label6
inline constexpr char kRightMotorStopLabel[] = "RightMotorStopLabel";        // Label7
inline constexpr char kRightMotorForwardLabel[] = "RightMotorForwardLabel";  // Label8
inline constexpr char kStopMotionGroup[] = "StopMotionGroup";                // RadioGroup1

// Start motors: one speed per motor, each an edit and a bar from -255 (reverse) to 255 (forward).
class StartMotorsDialog : public ParameterDialog {
    Q_OBJECT
public:
    StartMotorsDialog(Prompts& prompts, QWidget* parent);
};

// Stop motors: which motion to stop.
class StopMotorsDialog : public ParameterDialog {
    Q_OBJECT
public:
    StopMotorsDialog(Prompts& prompts, QWidget* parent);
};

}  // namespace varnoki::gui
