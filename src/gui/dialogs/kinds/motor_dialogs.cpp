/*
 * Builds the start-motors and stop-motors dialogs from control tables. The start dialog then links
 * each motor's scroll bar to its numeric edit, one pair per motor.
 */
#include "gui/dialogs/kinds/motor_dialogs.h"

#include <QScrollBar>

#include "gui/widgets/scroll_edit_pair.h"
#include "gui/widgets/validate_edit.h"

namespace varnoki::gui {
namespace {

using enum ControlKind;

// Each motor gets an edit and a bar over -255..255, starting at 0. The reverse, stop and forward
// labels sit under the bar's left end, middle and right end; the bar spans 96..321.
constexpr ControlRow kStartMotorsControls[] = {
    {kLeftMotorEdit, NumericEdit, 10, 13, 71, 0, "0", nullptr, -255, 255},
    {kLeftMotorBar, ScrollBar, 96, 13, 225, 24, nullptr, nullptr, -255, 255},
    {kLeftMotorLabel, Label, 8, 48, 0, 0, "左電機速度"},
    {kLeftMotorReverseLabel, Label, 95, 48, 0, 0, "反轉"},
    {kLeftMotorStopLabel, Label, 192, 48, 0, 0, "停止"},
    {kLeftMotorForwardLabel, Label, 289, 48, 0, 0, "正轉"},
    {kRightMotorEdit, NumericEdit, 10, 93, 71, 0, "0", nullptr, -255, 255},
    {kRightMotorBar, ScrollBar, 96, 93, 225, 24, nullptr, nullptr, -255, 255},
    {kRightMotorLabel, Label, 8, 128, 0, 0, "右電機速度"},
    {kRightMotorReverseLabel, Label, 95, 128, 0, 0, "反轉"},
    {kRightMotorStopLabel, Label, 192, 128, 0, 0, "停止"},
    {kRightMotorForwardLabel, Label, 289, 128, 0, 0, "正轉"},
};

// A single radio group whose two choices are separated by | in the entries string.
constexpr ControlRow kStopMotorsControls[] = {
    {kStopMotionGroup, RadioGroup, 16, 16, 265, 105, "請選擇", "停止\"直行轉向\"開始的動作|停止\"啟動電機\"開始的動作"},
};

}  // namespace

StartMotorsDialog::StartMotorsDialog(Prompts& prompts, QWidget* parent)
    : ParameterDialog(kStartMotorsDialogName, "啟動電機", {343, 223, 329, 177}, kStartMotorsControls, prompts, parent) {
    // Links are made per motor, so the left bar and edit never touch the right pair.
    LinkScrollBarAndEdit(Require<QScrollBar>(kLeftMotorBar), Require<ValidateEdit>(kLeftMotorEdit));
    LinkScrollBarAndEdit(Require<QScrollBar>(kRightMotorBar), Require<ValidateEdit>(kRightMotorEdit));
}

StopMotorsDialog::StopMotorsDialog(Prompts& prompts, QWidget* parent)
    : ParameterDialog(kStopMotorsDialogName, "停止電機", {313, 195, 297, 145}, kStopMotorsControls, prompts, parent) {}

}  // namespace varnoki::gui
