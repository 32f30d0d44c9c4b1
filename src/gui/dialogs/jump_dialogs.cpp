/*
 * Builds the conditional jump and expression dialogs from control tables, and the two end dialogs
 * from a name and caption alone. Each row places one control by panel pixels, and the table goes
 * with the frame to the base constructor.
 */
#include "gui/dialogs/jump_dialogs.h"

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

// Only the hint row sets a font, 13 pixels; the other rows keep the dialog's font.
constexpr ControlRow kBiaoDaShi[] = {
    {"Label1", Label, 16, 13, 0, 0, "表達式或者語句:"},
    {"Edit1", Edit, 18, 42, 255, 0, "Edit1"},
    {"Label2", Label, 16, 80, 0, 0, "請填寫一行符合語法的語句。", nullptr, 0, 0, 13},
};

}  // namespace

TFormGOTOIF::TFormGOTOIF(Prompts& prompts, QWidget* parent)
    : ParameterDialog("FormGOTOIF", "條件跳轉", {313, 163, 297, 113}, kGOTOIF, prompts, parent) {}

// The edit's caption is its design text, which a loaded record replaces.
TFormBiaoDaShi::TFormBiaoDaShi(Prompts& prompts, QWidget* parent)
    : ParameterDialog("FormBiaoDaShi", "表達式或者語句", {313, 151, 297, 105}, kBiaoDaShi, prompts, parent) {}

TFormJieShu::TFormJieShu(Prompts& prompts, QWidget* parent) : ParameterDialog("FormJieShu", "結束", prompts, parent) {}

TFormSubEnd::TFormSubEnd(Prompts& prompts, QWidget* parent)
    : ParameterDialog("FormSubEnd", "子程序結束", prompts, parent) {}

}  // namespace varnoki::gui
