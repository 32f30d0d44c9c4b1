/*
 * Builds the counted-loop head and tail dialogs from control tables passed to ParameterDialog.
 * Both tables use the same loop-variable label and list names, so the tail offers the same
 * variable choice as the head.
 */
#include "gui/dialogs/kinds/loop_dialogs.h"

namespace varnoki::gui {
namespace {

using enum ControlKind;

// The count edit starts at 1 and accepts 1..32767. The variable list takes its entries from
// kLetterEntries.
constexpr ControlRow kLoopHeadControls[] = {
    {kLoopCountLabel, Label, 16, 13, 0, 0, "循環次數:"},
    {kLoopCountEdit, NumericEdit, 114, 10, 85, 0, "1", nullptr, 1, 32767},
    {kLoopVariableLabel, Label, 16, 53, 0, 0, "循環變量:"},
    {kLoopVariableList, List, 114, 50, 85, 0, nullptr, kLetterEntries},
};

// Holds only the variable row. Its top matches the head's first row, so the tail uses the shorter
// frame below.
constexpr ControlRow kLoopTailControls[] = {
    {kLoopVariableLabel, Label, 16, 13, 0, 0, "循環變量:"},
    {kLoopVariableList, List, 114, 10, 85, 0, nullptr, kLetterEntries},
};

}  // namespace

LoopHeadDialog::LoopHeadDialog(Prompts& prompts, QWidget* parent)
    : ParameterDialog(kLoopHeadDialogName, "多次循環頭", {313, 162, 297, 113}, kLoopHeadControls, prompts, parent) {}

LoopTailDialog::LoopTailDialog(Prompts& prompts, QWidget* parent)
    : ParameterDialog(kLoopTailDialogName, "多次循環尾", {313, 97, 297, 49}, kLoopTailControls, prompts, parent) {}

}  // namespace varnoki::gui
