#include "dialogs/dispatch_table.h"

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
    {585, "FormFORBegin", {{"times", NumericValue, "JvValidateEdit1"}, {"var", ListSelection, "ComboBox1"}}},
    {586, "FormFOREnd", {{"var", ListSelection, "ComboBox1"}}},
    {587, "FormGOTOBegin", {{"label", EditText, "Edit1"}}, "Edit1"},
    {588, "FormGOTOEnd", {{"label", EditText, "Edit1"}}},
    {589, "FormGOTOIF", {{"condition", EditText, "Edit2"}, {"label", EditText, "Edit1"}}},
    {590, "FormJieShu", {}},
    {596, "FormBiaoDaShi", {{"command", EditText, "Edit1"}}, "Edit1"},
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
