#include "gui/dialogs/kinds/expression_dialog.h"

namespace varnoki::gui {
namespace {

using enum ControlKind;

// What the edit held as it was drawn; a record always replaces it before the dialog shows.
constexpr char kDrawnText[] = "Edit1";

constexpr ControlRow kExpressionControls[] = {
    {kExpressionLabel, Label, 16, 13, 0, 0, "表達式或者語句:"},
    {kExpressionEdit, Edit, 18, 42, 255, 0, kDrawnText},
    {kExpressionHint, Label, 16, 80, 0, 0, "請填寫一行符合語法的語句。", nullptr, 0, 0, 13},
};

}  // namespace

ExpressionDialog::ExpressionDialog(Prompts& prompts, QWidget* parent)
    : ParameterDialog(kExpressionDialogName, "表達式或者語句", {313, 151, 297, 105}, kExpressionControls, prompts,
                      parent) {}

}  // namespace varnoki::gui
