/*
 * Builds the port-input dialog and the two sensor dialogs from three tables that share control
 * names and their first three rows, and differ only in the source label and the source list's
 * entries. The dispatch rows bind the same two list names in all three dialogs, and the selection
 * index is what gets stored.
 */
#include "gui/dialogs/kinds/input_dialogs.h"

namespace varnoki::gui {
namespace {

using enum ControlKind;

// The index is stored, so on the variable list 0 is A and 25 is Z, and on this source list PINC is
// 2.
constexpr ControlRow kPortInputControls[] = {
    {kInputVariableLabel, Label, 16, 13, 0, 0, "變量: "},
    {kInputVariableList, List, 74, 10, 60, 0, nullptr, kLetterEntries},
    {kInputEqualsLabel, Label, 144, 13, 0, 0, "= "},
    {kInputSourceLabel, Label, 160, 13, 0, 0, "IO端口: "},
    {kInputSourceList, List, 226, 10, 70, 0, nullptr, "PINA|PINB|PINC|PIND"},
};

// The source list starts at 266 rather than 226, 40 further right, and the sensor frame is 40
// wider to match: 353 against 313.
constexpr ControlRow kSwitchSensorControls[] = {
    {kInputVariableLabel, Label, 16, 13, 0, 0, "變量: "},
    {kInputVariableList, List, 74, 10, 60, 0, nullptr, kLetterEntries},
    {kInputEqualsLabel, Label, 144, 13, 0, 0, "= "},
    {kInputSourceLabel, Label, 160, 13, 0, 0, "傳感器接口: "},
    {kInputSourceList, List, 266, 10, 70, 0, nullptr, "PC0|PC1|PC2|PC3|PC4|MIC|PCX"},
};

// Eight entries, so the stored index runs from 0 (ADC0) to 7 (ADC7).
constexpr ControlRow kAnalogSensorControls[] = {
    {kInputVariableLabel, Label, 16, 13, 0, 0, "變量: "},
    {kInputVariableList, List, 74, 10, 60, 0, nullptr, kLetterEntries},
    {kInputEqualsLabel, Label, 144, 13, 0, 0, "= "},
    {kInputSourceLabel, Label, 160, 13, 0, 0, "傳感器接口: "},
    {kInputSourceList, List, 266, 10, 70, 0, nullptr, "ADC0|ADC1|ADC2|ADC3|ADC4|ADC5|ADC6|ADC7"},
};

// Shared by both sensor dialogs; the port-input dialog passes its narrower frame inline.
constexpr FrameSize kSensorFrame{368, 97, 353, 49};

}  // namespace

PortInputDialog::PortInputDialog(Prompts& prompts, QWidget* parent)
    : ParameterDialog(kPortInputDialogName, "IO輸入", {328, 97, 313, 49}, kPortInputControls, prompts, parent) {}

SwitchSensorDialog::SwitchSensorDialog(Prompts& prompts, QWidget* parent)
    : ParameterDialog(kSwitchSensorDialogName, "開關量傳感", kSensorFrame, kSwitchSensorControls, prompts, parent) {}

AnalogSensorDialog::AnalogSensorDialog(Prompts& prompts, QWidget* parent)
    : ParameterDialog(kAnalogSensorDialogName, "模擬量傳感", kSensorFrame, kAnalogSensorControls, prompts, parent) {}

}  // namespace varnoki::gui
