#include "gui/dialogs/dispatch_table.h"

#include <algorithm>

namespace varnoki::gui {
namespace {

using enum Access;

const std::vector<DispatchRow> kRows{
    {577, "FormZhiXing", {{"mode", RadioSelection, "RadioGroup1"}, {"wait", ScrollPosition, "ScrollBar1"}}},
    {578, "FormZhuanXiang", {{"mode", RadioSelection, "RadioGroup1"}, {"wait", ScrollPosition, "ScrollBar1"}}},
    {579, "FormQiDongDJ", {{"motorL", ScrollPosition, "ScrollBar1"}, {"motorR", ScrollPosition, "ScrollBar2"}}},
    {580, "FormTingZhiDJ", {{"mode", RadioSelection, "RadioGroup1"}}},
    {581, "FormYanShi", {{"wait", ScrollPosition, "ScrollBar1"}}},
    {582,
     "FormFaYin",
     {{"key", ListSelection, "ComboBox1"}, {"keycmd", CheckState, "CheckBox1"}, {"content", Custom, "JvListBox1"}}},
    {585, "FormFORBegin", {{"times", NumericValue, "JvValidateEdit1"}, {"var", ListSelection, "ComboBox1"}}},
    {586, "FormFOREnd", {{"var", ListSelection, "ComboBox1"}}},
    {587, "FormGOTOBegin", {{"label", EditText, "Edit1"}}, "Edit1"},
    {588, "FormGOTOEnd", {{"label", EditText, "Edit1"}}},
    {589, "FormGOTOIF", {{"condition", EditText, "Edit2"}, {"label", EditText, "Edit1"}}},
    {590, "FormJieShu", {}},
    {591, "FormLED", {{"led", Custom, "JvLED1"}}},
    {592, "FormPORTDDR", {{"ddr", ListSelection, "ComboBox1"}, {"data", Custom, "ListView1"}}},
    {593, "FormPORTIN", {{"var", ListSelection, "ComboBox1"}, {"port", ListSelection, "ComboBox2"}}},
    {594, "FormPORTOUT", {{"port", ListSelection, "ComboBox1"}, {"data", Custom, "ListView1"}}},
    {595,
     "FormServo",
     {{"data1", ScrollPosition, "ScrollBar1"},
      {"data2", ScrollPosition, "ScrollBar2"},
      {"data3", ScrollPosition, "ScrollBar3"},
      {"data4", ScrollPosition, "ScrollBar4"},
      {"data5", ScrollPosition, "ScrollBar5"},
      {"speed", ScrollPosition, "ScrollBarSpeed"}}},
    {596, "FormBiaoDaShi", {{"command", EditText, "Edit1"}}, "Edit1"},
    {597, "FormDIN", {{"var", ListSelection, "ComboBox1"}, {"index", ListSelection, "ComboBox2"}}},
    {598, "FormAIN", {{"var", ListSelection, "ComboBox1"}, {"index", ListSelection, "ComboBox2"}}},
    {599, "FormSubBegin", {{"sub", EditText, "Edit1"}}, "Edit1"},
    {600, "FormSubEnd", {}},
    {601, "FormGOSUB", {{"sub", EditText, "Edit1"}}, "Edit1"},
    {602, "FormVOICEX", {{"index", ListSelection, "ComboBox1"}}, "ComboBox1"},
};

}  // namespace

std::span<const DispatchRow> DispatchRows() { return kRows; }

const DispatchRow* FindDispatchRow(int shapeCode) {
    const auto row = std::find_if(kRows.begin(), kRows.end(),
                                  [shapeCode](const DispatchRow& r) { return r.shapeCode == shapeCode; });
    return row == kRows.end() ? nullptr : &*row;
}

}  // namespace varnoki::gui
