#include "gui/dialogs/kinds/delay_dialog.h"

#include <QScrollBar>

#include "gui/widgets/scroll_edit_pair.h"
#include "gui/widgets/validate_edit.h"

namespace varnoki::gui {
namespace {

using enum ControlKind;

constexpr ControlRow kYanShi[] = {
    {"Label2", Label, 16, 13, 0, 0, "時間長度:"},
    {"JvValidateEdit1", NumericEdit, 114, 10, 85, 0, "0", nullptr, 0, 32767},
    {"ScrollBar1", ScrollBar, 16, 37, 265, 16, nullptr, nullptr, 0, 32767},
};

}  // namespace

DelayDialog::DelayDialog(Prompts& prompts, QWidget* parent)
    : ParameterDialog("FormYanShi", "延時", {313, 118, 297, 73}, kYanShi, prompts, parent) {
    LinkScrollBarAndEdit(Require<QScrollBar>("ScrollBar1"), Require<ValidateEdit>("JvValidateEdit1"));
}

}  // namespace varnoki::gui
