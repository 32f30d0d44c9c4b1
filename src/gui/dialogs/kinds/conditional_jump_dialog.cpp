#include "gui/dialogs/kinds/conditional_jump_dialog.h"

namespace varnoki::gui {
namespace {

using enum ControlKind;

// Edit2 comes before Edit1 in the table, so the condition is first in the tab order too.
constexpr ControlRow kGOTOIF[] = {
    {"Label2", Label, 16, 13, 0, 0, "條件表達式:"},
    {"Edit2", Edit, 112, 10, 145, 0, "Edit2"},
    {"Label1", Label, 16, 53, 0, 0, "條件成立跳轉到標號:"},
    {"Edit1", Edit, 170, 50, 85, 0, "Edit1"},
};

}  // namespace

ConditionalJumpDialog::ConditionalJumpDialog(Prompts& prompts, QWidget* parent)
    : ParameterDialog("FormGOTOIF", "條件跳轉", {313, 163, 297, 113}, kGOTOIF, prompts, parent) {}

}  // namespace varnoki::gui
