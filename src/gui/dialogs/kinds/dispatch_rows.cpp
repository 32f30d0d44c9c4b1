/*
 * Lists, for each block kind, the function that makes its dialog and the control that holds each
 * record field, and hands the list out through DispatchRows. The dialog set makes the dialogs in
 * this list's order. Bindings name controls by the same constants the dialog tables use, so
 * renaming a control means changing both. A row's fourth member names the control whose text
 * becomes the block's display text after OK.
 */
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

// One instantiation per dialog type gives a plain function matching DialogFactory, for every
// dialog made from prompts and a parent.
template <typename Dialog>
ParameterDialog* Make(const DialogNeeds& needs, QWidget* parent) {
    return new Dialog(needs.prompts, parent);
}

// The voice dialog also needs the word list, so it gets its own factory.
ParameterDialog* MakeVoice(const DialogNeeds& needs, QWidget* parent) {
    return new VoiceDialog(needs.voiceWords, needs.prompts, parent);
}

// A namespace-scope vector, so the span DispatchRows returns stays valid for the program's life.
// End and SubroutineEnd bind no field, so nothing is loaded into or taken from them. Custom
// bindings (the melody notes, the LED bits, the port bits) go through the dialog's own LoadCustom
// and TakeCustom. Drive, Turn and Delay store the bar's position, which the dialogs link to their
// edits. Jump and ConditionalJump name no shown control, so their shown text comes out empty. The
// port-input and sensor rows bind the same two lists but store the second under "port" or "index".
const std::vector<DispatchRow> kRows{
    {Kind::Drive,
     Make<DriveDialog>,
     {{"mode", RadioSelection, kMotionActionGroup}, {"wait", ScrollPosition, kMotionTimeBar}}},
    {Kind::Turn,
     Make<TurnDialog>,
     {{"mode", RadioSelection, kMotionActionGroup}, {"wait", ScrollPosition, kMotionTimeBar}}},
    {Kind::StartMotors,
     Make<StartMotorsDialog>,
     {{"motorL", ScrollPosition, kLeftMotorBar}, {"motorR", ScrollPosition, kRightMotorBar}}},
    {Kind::Delay, Make<DelayDialog>, {{"wait", ScrollPosition, kDelayTimeBar}}},
    {Kind::StopMotors, Make<StopMotorsDialog>, {{"mode", RadioSelection, kStopMotionGroup}}},
    {Kind::LoopHead,
     Make<LoopHeadDialog>,
     {{"times", NumericValue, kLoopCountEdit}, {"var", ListSelection, kLoopVariableList}}},
    {Kind::LoopTail, Make<LoopTailDialog>, {{"var", ListSelection, kLoopVariableList}}},
    {Kind::Label, Make<LabelDialog>, {{"label", EditText, kNameEdit}}, kNameEdit},
    {Kind::Jump, Make<JumpDialog>, {{"label", EditText, kNameEdit}}},
    {Kind::End, Make<EndDialog>, {}},
    {Kind::ConditionalJump,
     Make<ConditionalJumpDialog>,
     {{"condition", EditText, kConditionEdit}, {"label", EditText, kJumpTargetEdit}}},
    {Kind::Melody,
     Make<MelodyDialog>,
     {{"key", ListSelection, kMelodyRangeList},
      {"keycmd", CheckState, kMelodyKeyCommandBox},
      {"content", Custom, kMelodyNoteList}}},
    {Kind::Expression, Make<ExpressionDialog>, {{"command", EditText, kExpressionEdit}}, kExpressionEdit},
    {Kind::Servo,
     Make<ServoDialog>,
     {{"data1", ScrollPosition, kServoChannel1Bar},
      {"data2", ScrollPosition, kServoChannel2Bar},
      {"data3", ScrollPosition, kServoChannel3Bar},
      {"data4", ScrollPosition, kServoChannel4Bar},
      {"data5", ScrollPosition, kServoChannel5Bar},
      {"speed", ScrollPosition, kServoSpeedBar}}},
    {Kind::Led, Make<LedDialog>, {{"led", Custom, kPb0Lamp}}},
    {Kind::PortInput,
     Make<PortInputDialog>,
     {{"var", ListSelection, kInputVariableList}, {"port", ListSelection, kInputSourceList}}},
    {Kind::PortOutput, Make<PortOutputDialog>, {{"port", ListSelection, kBitsPortList}, {"data", Custom, kBitList}}},
    {Kind::PortDirection,
     Make<PortDirectionDialog>,
     {{"ddr", ListSelection, kBitsPortList}, {"data", Custom, kBitList}}},
    {Kind::SwitchSensor,
     Make<SwitchSensorDialog>,
     {{"var", ListSelection, kInputVariableList}, {"index", ListSelection, kInputSourceList}}},
    {Kind::AnalogSensor,
     Make<AnalogSensorDialog>,
     {{"var", ListSelection, kInputVariableList}, {"index", ListSelection, kInputSourceList}}},
    {Kind::SubroutineStart, Make<SubroutineStartDialog>, {{"sub", EditText, kNameEdit}}, kNameEdit},
    {Kind::SubroutineEnd, Make<SubroutineEndDialog>, {}},
    {Kind::Call, Make<CallDialog>, {{"sub", EditText, kNameEdit}}, kNameEdit},
    {Kind::Voice, MakeVoice, {{"index", ListSelection, kVoicePhraseList}}, kVoicePhraseList},
};

}  // namespace

// The span views kRows in place.
std::span<const DispatchRow> DispatchRows() { return kRows; }

}  // namespace varnoki::gui
