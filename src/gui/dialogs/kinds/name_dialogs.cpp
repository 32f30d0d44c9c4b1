/*
 * Builds the four dialogs that ask for one typed name from a shared two-row table: a prompt label
 * and an edit. Each dialog supplies the edit's left edge so the edit clears its own prompt text,
 * 74 for the shortest and 162 for the longest.
 */
#include "gui/dialogs/kinds/name_dialogs.h"

namespace varnoki::gui {
namespace {

using enum ControlKind;

// What the edit held as it was drawn; a record always replaces it before the dialog shows.
constexpr char kDrawnText[] = "Edit1";

// Wrapping the array in a struct lets NameControls return it by value, which a bare array cannot
// do.
struct Rows {
    ControlRow rows[2];
};

Rows NameControls(const char* prompt, int editLeft) {
    return {{
        {kNamePrompt, Label, 16, 13, 0, 0, prompt},
        {kNameEdit, Edit, editLeft, 10, 85, 0, kDrawnText},
    }};
}

}  // namespace

// The Rows value is a temporary that lasts only until the base constructor call's full expression
// ends.
NameDialog::NameDialog(const char* name, const char* caption, const char* prompt, int editLeft, Prompts& prompts,
                       QWidget* parent)
    : ParameterDialog(name, caption, {313, 97, 297, 49}, NameControls(prompt, editLeft).rows, prompts, parent) {}

LabelDialog::LabelDialog(Prompts& prompts, QWidget* parent)
    : NameDialog(kLabelDialogName, "標號", "標號:", 74, prompts, parent) {}

JumpDialog::JumpDialog(Prompts& prompts, QWidget* parent)
    : NameDialog(kJumpDialogName, "無條件跳轉", "無條件跳轉到標號:", 162, prompts, parent) {}

SubroutineStartDialog::SubroutineStartDialog(Prompts& prompts, QWidget* parent)
    : NameDialog(kSubroutineStartDialogName, "子程序開始", "子程序名稱:", 114, prompts, parent) {}

CallDialog::CallDialog(Prompts& prompts, QWidget* parent)
    : NameDialog(kCallDialogName, "調用子程序", "調用子程序名稱:", 162, prompts, parent) {}

}  // namespace varnoki::gui
