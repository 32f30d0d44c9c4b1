#include "gui/dialogs/kinds/expression_dialog.h"

namespace varnoki::gui {
namespace {

using enum ControlKind;

constexpr ControlRow kBiaoDaShi[] = {
    {"Label1", Label, 16, 13, 0, 0, "表達式或者語句:"},
    {"Edit1", Edit, 18, 42, 255, 0, "Edit1"},
    {"Label2", Label, 16, 80, 0, 0, "請填寫一行符合語法的語句。", nullptr, 0, 0, 13},
};

}  // namespace

ExpressionDialog::ExpressionDialog(Prompts& prompts, QWidget* parent)
    : ParameterDialog("FormBiaoDaShi", "表達式或者語句", {313, 151, 297, 105}, kBiaoDaShi, prompts, parent) {}

}  // namespace varnoki::gui
