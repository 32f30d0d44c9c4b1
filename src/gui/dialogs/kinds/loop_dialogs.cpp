#include "gui/dialogs/kinds/loop_dialogs.h"

namespace varnoki::gui {
namespace {

using enum ControlKind;

constexpr ControlRow kFORBegin[] = {
    {"Label2", Label, 16, 13, 0, 0, "循環次數:"},
    {"JvValidateEdit1", NumericEdit, 114, 10, 85, 0, "1", nullptr, 1, 32767},
    {"Label1", Label, 16, 53, 0, 0, "循環變量:"},
    {"ComboBox1", List, 114, 50, 85, 0, nullptr, kLetterEntries},
};

constexpr ControlRow kFOREnd[] = {
    {"Label1", Label, 16, 13, 0, 0, "循環變量:"},
    {"ComboBox1", List, 114, 10, 85, 0, nullptr, kLetterEntries},
};

}  // namespace

LoopHeadDialog::LoopHeadDialog(Prompts& prompts, QWidget* parent)
    : ParameterDialog("FormFORBegin", "多次循環頭", {313, 162, 297, 113}, kFORBegin, prompts, parent) {}

LoopTailDialog::LoopTailDialog(Prompts& prompts, QWidget* parent)
    : ParameterDialog("FormFOREnd", "多次循環尾", {313, 97, 297, 49}, kFOREnd, prompts, parent) {}

}  // namespace varnoki::gui
