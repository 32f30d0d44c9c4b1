#include "gui/dialogs/dispatch_table.h"

#include <algorithm>

#include "gui/dialogs/conditional_jump_dialog.h"
#include "gui/dialogs/delay_dialog.h"
#include "gui/dialogs/drive_turn_dialog.h"
#include "gui/dialogs/end_dialogs.h"
#include "gui/dialogs/expression_dialog.h"
#include "gui/dialogs/input_dialogs.h"
#include "gui/dialogs/led_dialog.h"
#include "gui/dialogs/loop_dialogs.h"
#include "gui/dialogs/melody_dialog.h"
#include "gui/dialogs/motor_dialogs.h"
#include "gui/dialogs/name_dialogs.h"
#include "gui/dialogs/port_bits_dialogs.h"
#include "gui/dialogs/servo_dialog.h"
#include "gui/dialogs/voice_dialog.h"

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

const DispatchRow* FindDispatchRow(chart::Kind kind) {
    const auto row = std::find_if(kRows.begin(), kRows.end(), [kind](const DispatchRow& r) { return r.kind == kind; });
    return row == kRows.end() ? nullptr : &*row;
}

}  // namespace varnoki::gui
