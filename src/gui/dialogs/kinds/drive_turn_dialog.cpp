/*
 * Builds the drive and turn dialogs from one four-row table whose only difference is the radio
 * group's entries, then links the time bar to the time edit.
 */
#include "gui/dialogs/kinds/drive_turn_dialog.h"

#include <QScrollBar>

#include "gui/widgets/scroll_edit_pair.h"
#include "gui/widgets/validate_edit.h"

namespace varnoki::gui {
namespace {

using enum ControlKind;

// Wrapping the array in a struct lets the function return the table by value, which a bare array
// cannot be.
struct Rows {
    ControlRow rows[4];
};

// A fresh table per call; `actions` holds the radio entries separated by '|', so four names give
// four buttons.
Rows DriveTurnControls(const char* actions) {
    return {{
        {kMotionActionGroup, RadioGroup, 16, 16, 185, 105, "請選擇", actions},
        {kMotionTimeLabel, Label, 16, 128, 0, 0, "時間長度:"},
        {kMotionTimeEdit, NumericEdit, 114, 125, 85, 0, "0", nullptr, 0, 32767},
        {kMotionTimeBar, ScrollBar, 16, 152, 265, 16, nullptr, nullptr, 0, 32767},
    }};
}

}  // namespace

DriveTurnDialog::DriveTurnDialog(const char* name, const char* caption, const char* actions, Prompts& prompts,
                                 QWidget* parent)
    : ParameterDialog(name, caption, {313, 223, 297, 177}, DriveTurnControls(actions).rows, prompts, parent) {
    // Runs after the base constructor has made the bar and the edit.
    LinkScrollBarAndEdit(Require<QScrollBar>(kMotionTimeBar), Require<ValidateEdit>(kMotionTimeEdit));
}

DriveDialog::DriveDialog(Prompts& prompts, QWidget* parent)
    : DriveTurnDialog(kDriveDialogName, "直行", "前進|后退|前進一段時間|后退一段時間", prompts, parent) {}

TurnDialog::TurnDialog(Prompts& prompts, QWidget* parent)
    : DriveTurnDialog(kTurnDialogName, "轉向", "左轉|右轉|左轉一段時間|右轉一段時間", prompts, parent) {}

}  // namespace varnoki::gui
