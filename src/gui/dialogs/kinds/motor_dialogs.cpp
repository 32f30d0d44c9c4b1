#include "gui/dialogs/kinds/motor_dialogs.h"

#include <QScrollBar>

#include "gui/widgets/scroll_edit_pair.h"
#include "gui/widgets/validate_edit.h"

namespace varnoki::gui {
namespace {

using enum ControlKind;

constexpr ControlRow kQiDongDJ[] = {
    {"JvValidateEdit1", NumericEdit, 10, 13, 71, 0, "0", nullptr, -255, 255},
    {"ScrollBar1", ScrollBar, 96, 13, 225, 24, nullptr, nullptr, -255, 255},
    {"Label2", Label, 8, 48, 0, 0, "左電機速度"},
    {"Label3", Label, 95, 48, 0, 0, "反轉"},
    {"Label4", Label, 192, 48, 0, 0, "停止"},
    {"Label5", Label, 289, 48, 0, 0, "正轉"},
    {"JvValidateEdit2", NumericEdit, 10, 93, 71, 0, "0", nullptr, -255, 255},
    {"ScrollBar2", ScrollBar, 96, 93, 225, 24, nullptr, nullptr, -255, 255},
    {"Label1", Label, 8, 128, 0, 0, "右電機速度"},
    {"Label6", Label, 95, 128, 0, 0, "反轉"},
    {"Label7", Label, 192, 128, 0, 0, "停止"},
    {"Label8", Label, 289, 128, 0, 0, "正轉"},
};

constexpr ControlRow kTingZhiDJ[] = {
    {"RadioGroup1", RadioGroup, 16, 16, 265, 105, "請選擇", "停止\"直行轉向\"開始的動作|停止\"啟動電機\"開始的動作"},
};

}  // namespace

StartMotorsDialog::StartMotorsDialog(Prompts& prompts, QWidget* parent)
    : ParameterDialog("FormQiDongDJ", "啟動電機", {343, 223, 329, 177}, kQiDongDJ, prompts, parent) {
    LinkScrollBarAndEdit(Require<QScrollBar>("ScrollBar1"), Require<ValidateEdit>("JvValidateEdit1"));
    LinkScrollBarAndEdit(Require<QScrollBar>("ScrollBar2"), Require<ValidateEdit>("JvValidateEdit2"));
}

StopMotorsDialog::StopMotorsDialog(Prompts& prompts, QWidget* parent)
    : ParameterDialog("FormTingZhiDJ", "停止電機", {313, 195, 297, 145}, kTingZhiDJ, prompts, parent) {}

}  // namespace varnoki::gui
