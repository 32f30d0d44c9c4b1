#include "gui/dialogs/kinds/input_dialogs.h"

namespace varnoki::gui {
namespace {

using enum ControlKind;

constexpr ControlRow kPORTIN[] = {
    {"Label1", Label, 16, 13, 0, 0, "變量: "},
    {"ComboBox1", List, 74, 10, 60, 0, nullptr, kLetterEntries},
    {"Label2", Label, 144, 13, 0, 0, "= "},
    {"Label3", Label, 160, 13, 0, 0, "IO端口: "},
    {"ComboBox2", List, 226, 10, 70, 0, nullptr, "PINA|PINB|PINC|PIND"},
};

constexpr ControlRow kDIN[] = {
    {"Label1", Label, 16, 13, 0, 0, "變量: "},
    {"ComboBox1", List, 74, 10, 60, 0, nullptr, kLetterEntries},
    {"Label2", Label, 144, 13, 0, 0, "= "},
    {"Label3", Label, 160, 13, 0, 0, "傳感器接口: "},
    {"ComboBox2", List, 266, 10, 70, 0, nullptr, "PC0|PC1|PC2|PC3|PC4|MIC|PCX"},
};

constexpr ControlRow kAIN[] = {
    {"Label1", Label, 16, 13, 0, 0, "變量: "},
    {"ComboBox1", List, 74, 10, 60, 0, nullptr, kLetterEntries},
    {"Label2", Label, 144, 13, 0, 0, "= "},
    {"Label3", Label, 160, 13, 0, 0, "傳感器接口: "},
    {"ComboBox2", List, 266, 10, 70, 0, nullptr, "ADC0|ADC1|ADC2|ADC3|ADC4|ADC5|ADC6|ADC7"},
};

constexpr FrameSize kSensorFrame{368, 97, 353, 49};

}  // namespace

PortInputDialog::PortInputDialog(Prompts& prompts, QWidget* parent)
    : ParameterDialog("FormPORTIN", "IO輸入", {328, 97, 313, 49}, kPORTIN, prompts, parent) {}

SwitchSensorDialog::SwitchSensorDialog(Prompts& prompts, QWidget* parent)
    : ParameterDialog("FormDIN", "開關量傳感", kSensorFrame, kDIN, prompts, parent) {}

AnalogSensorDialog::AnalogSensorDialog(Prompts& prompts, QWidget* parent)
    : ParameterDialog("FormAIN", "模擬量傳感", kSensorFrame, kAIN, prompts, parent) {}

}  // namespace varnoki::gui
