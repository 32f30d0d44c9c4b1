#include "gui/dialogs/kinds/conditional_jump_dialog.h"

namespace varnoki::gui {
namespace {

using enum ControlKind;

// What the edits held as they were drawn; a record always replaces them before the dialog shows.
constexpr char kDrawnConditionText[] = "Edit2";
constexpr char kDrawnTargetText[] = "Edit1";

// The condition comes first in the table, so it is first in the tab order too.
constexpr ControlRow kConditionalJumpControls[] = {
    {kConditionLabel, Label, 16, 13, 0, 0, "條件表達式:"},
    {kConditionEdit, Edit, 112, 10, 145, 0, kDrawnConditionText},
    {kJumpTargetLabel, Label, 16, 53, 0, 0, "條件成立跳轉到標號:"},
    {kJumpTargetEdit, Edit, 170, 50, 85, 0, kDrawnTargetText},
};

}  // namespace

ConditionalJumpDialog::ConditionalJumpDialog(Prompts& prompts, QWidget* parent)
    : ParameterDialog(kConditionalJumpDialogName, "條件跳轉", {313, 163, 297, 113}, kConditionalJumpControls, prompts,
                      parent) {}

}  // namespace varnoki::gui
