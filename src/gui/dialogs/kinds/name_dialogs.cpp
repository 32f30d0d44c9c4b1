#include "gui/dialogs/kinds/name_dialogs.h"

namespace varnoki::gui {
namespace {

using enum ControlKind;

struct Rows {
    ControlRow rows[2];
};

Rows NameControls(const char* prompt, int editLeft) {
    return {{
        {"Label1", Label, 16, 13, 0, 0, prompt},
        {"Edit1", Edit, editLeft, 10, 85, 0, "Edit1"},
    }};
}

}  // namespace

NameDialog::NameDialog(const char* name, const char* caption, const char* prompt, int editLeft, Prompts& prompts,
                       QWidget* parent)
    : ParameterDialog(name, caption, {313, 97, 297, 49}, NameControls(prompt, editLeft).rows, prompts, parent) {}

LabelDialog::LabelDialog(Prompts& prompts, QWidget* parent)
    : NameDialog("FormGOTOBegin", "標號", "標號:", 74, prompts, parent) {}

JumpDialog::JumpDialog(Prompts& prompts, QWidget* parent)
    : NameDialog("FormGOTOEnd", "無條件跳轉", "無條件跳轉到標號:", 162, prompts, parent) {}

SubroutineStartDialog::SubroutineStartDialog(Prompts& prompts, QWidget* parent)
    : NameDialog("FormSubBegin", "子程序開始", "子程序名稱:", 114, prompts, parent) {}

CallDialog::CallDialog(Prompts& prompts, QWidget* parent)
    : NameDialog("FormGOSUB", "調用子程序", "調用子程序名稱:", 162, prompts, parent) {}

}  // namespace varnoki::gui
