#include "gui/dialogs/dispatch_table.h"
#include "gui/dialogs/kinds/conditional_jump_dialog.h"
#include "gui/dialogs/kinds/delay_dialog.h"
#include "gui/dialogs/kinds/drive_turn_dialog.h"
#include "gui/dialogs/kinds/end_dialogs.h"
#include "gui/dialogs/kinds/expression_dialog.h"
#include "gui/dialogs/kinds/input_dialogs.h"
#include "gui/dialogs/kinds/led_dialog.h"
#include "gui/dialogs/kinds/loop_dialogs.h"
#include "gui/dialogs/kinds/melody_dialog.h"
#include "gui/dialogs/kinds/motor_dialogs.h"
#include "gui/dialogs/kinds/name_dialogs.h"
#include "gui/dialogs/kinds/port_bits_dialogs.h"
#include "gui/dialogs/kinds/servo_dialog.h"
#include "gui/dialogs/kinds/voice_dialog.h"

// The rows name every kind's dialog, so they live beside those dialogs: the frame that reads them
// (the dialog set, the binding) includes nothing from here.

namespace varnoki::gui {
namespace {

using enum Access;
using chart::Kind;

template <typename Dialog>
ParameterDialog* Make(const DialogNeeds& needs, QWidget* parent) {
    return new Dialog(needs.prompts, parent);
}

ParameterDialog* MakeVoice(const DialogNeeds& needs, QWidget* parent) {
    return new VoiceDialog(needs.voiceWords, needs.prompts, parent);
}

const std::vector<DispatchRow> kRows{
    {Kind::Drive, Make<DriveDialog>, {{"mode", RadioSelection, "RadioGroup1"}, {"wait", ScrollPosition, "ScrollBar1"}}},
    {Kind::Turn, Make<TurnDialog>, {{"mode", RadioSelection, "RadioGroup1"}, {"wait", ScrollPosition, "ScrollBar1"}}},
    {Kind::StartMotors,
     Make<StartMotorsDialog>,
     {{"motorL", ScrollPosition, "ScrollBar1"}, {"motorR", ScrollPosition, "ScrollBar2"}}},
    {Kind::Delay, Make<DelayDialog>, {{"wait", ScrollPosition, "ScrollBar1"}}},
    {Kind::StopMotors, Make<StopMotorsDialog>, {{"mode", RadioSelection, "RadioGroup1"}}},
    {Kind::LoopHead,
     Make<LoopHeadDialog>,
     {{"times", NumericValue, "JvValidateEdit1"}, {"var", ListSelection, "ComboBox1"}}},
    {Kind::LoopTail, Make<LoopTailDialog>, {{"var", ListSelection, "ComboBox1"}}},
    {Kind::Label, Make<LabelDialog>, {{"label", EditText, "Edit1"}}, "Edit1"},
    {Kind::Jump, Make<JumpDialog>, {{"label", EditText, "Edit1"}}},
    {Kind::End, Make<EndDialog>, {}},
    {Kind::ConditionalJump,
     Make<ConditionalJumpDialog>,
     {{"condition", EditText, "Edit2"}, {"label", EditText, "Edit1"}}},
    {Kind::Melody,
     Make<MelodyDialog>,
     {{"key", ListSelection, "ComboBox1"}, {"keycmd", CheckState, "CheckBox1"}, {"content", Custom, "JvListBox1"}}},
    {Kind::Expression, Make<ExpressionDialog>, {{"command", EditText, "Edit1"}}, "Edit1"},
    {Kind::Servo,
     Make<ServoDialog>,
     {{"data1", ScrollPosition, "ScrollBar1"},
      {"data2", ScrollPosition, "ScrollBar2"},
      {"data3", ScrollPosition, "ScrollBar3"},
      {"data4", ScrollPosition, "ScrollBar4"},
      {"data5", ScrollPosition, "ScrollBar5"},
      {"speed", ScrollPosition, "ScrollBarSpeed"}}},
    {Kind::Led, Make<LedDialog>, {{"led", Custom, "JvLED1"}}},
    {Kind::PortInput,
     Make<PortInputDialog>,
     {{"var", ListSelection, "ComboBox1"}, {"port", ListSelection, "ComboBox2"}}},
    {Kind::PortOutput, Make<PortOutputDialog>, {{"port", ListSelection, "ComboBox1"}, {"data", Custom, "ListView1"}}},
    {Kind::PortDirection,
     Make<PortDirectionDialog>,
     {{"ddr", ListSelection, "ComboBox1"}, {"data", Custom, "ListView1"}}},
    {Kind::SwitchSensor,
     Make<SwitchSensorDialog>,
     {{"var", ListSelection, "ComboBox1"}, {"index", ListSelection, "ComboBox2"}}},
    {Kind::AnalogSensor,
     Make<AnalogSensorDialog>,
     {{"var", ListSelection, "ComboBox1"}, {"index", ListSelection, "ComboBox2"}}},
    {Kind::SubroutineStart, Make<SubroutineStartDialog>, {{"sub", EditText, "Edit1"}}, "Edit1"},
    {Kind::SubroutineEnd, Make<SubroutineEndDialog>, {}},
    {Kind::Call, Make<CallDialog>, {{"sub", EditText, "Edit1"}}, "Edit1"},
    {Kind::Voice, MakeVoice, {{"index", ListSelection, "ComboBox1"}}, "ComboBox1"},
};

}  // namespace

std::span<const DispatchRow> DispatchRows() { return kRows; }

}  // namespace varnoki::gui
