// Every row of the dispatch table, record in → controls → OK → record out, with the values that a
// control cannot show among the cases; and each row's dialog, made and bound from the row.

#include <stdexcept>

#include "core/chart/catalogue.h"
#include "core/chart/kind_table.h"
#include "core/chart/record.h"
#include "core/text/big5.h"
#include "dialog_helper.h"
#include "gui/common/prompts.h"
#include "gui/dialogs/dialog_set.h"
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
#include "main_window_fixture.h"
#include "qt_warnings.h"

using namespace varnoki;
using namespace varnoki::gui::testing;

namespace {

using chart::Kind;

// Checks the dispatch table against the kind table and against the dialogs the main window made,
// then runs every row end to end. kDialogs gives, per kind, the dialog's objectName and expected
// caption, in start-up order. Cases() gives a record to put on a block, what named controls must
// show once the dialog opens from it, and the record and block text the block must hold after OK.
// One main window, made in initTestCase, serves every test function, so the round-trip test
// empties and renews its chart before each case. The separate binding test builds broken rows and
// binds them to a standalone Delay dialog, expecting a std::logic_error that names the control and
// the dialog.
struct DialogOfKind {
    Kind kind;
    const char* name;  // objectName, which is also the class's name
    // Compared with the dialog's windowTitle.
    const char* caption;
};

// In the order the program makes them at start-up.
constexpr DialogOfKind kDialogs[] = {
    {Kind::Drive, gui::kDriveDialogName, "直行"},
    {Kind::Turn, gui::kTurnDialogName, "轉向"},
    {Kind::StartMotors, gui::kStartMotorsDialogName, "啟動電機"},
    {Kind::Delay, gui::kDelayDialogName, "延時"},
    {Kind::StopMotors, gui::kStopMotorsDialogName, "停止電機"},
    {Kind::LoopHead, gui::kLoopHeadDialogName, "多次循環頭"},
    {Kind::LoopTail, gui::kLoopTailDialogName, "多次循環尾"},
    {Kind::Label, gui::kLabelDialogName, "標號"},
    {Kind::Jump, gui::kJumpDialogName, "無條件跳轉"},
    {Kind::End, gui::kEndDialogName, "結束"},
    {Kind::ConditionalJump, gui::kConditionalJumpDialogName, "條件跳轉"},
    {Kind::Melody, gui::kMelodyDialogName, "發音"},
    {Kind::Expression, gui::kExpressionDialogName, "表達式或者語句"},
    {Kind::Servo, gui::kServoDialogName, "舵機"},
    {Kind::Led, gui::kLedDialogName, "發光二極管"},
    {Kind::PortInput, gui::kPortInputDialogName, "IO輸入"},
    {Kind::PortOutput, gui::kPortOutputDialogName, "IO輸出"},
    {Kind::PortDirection, gui::kPortDirectionDialogName, "IO設置"},
    {Kind::SwitchSensor, gui::kSwitchSensorDialogName, "開關量傳感"},
    {Kind::AnalogSensor, gui::kAnalogSensorDialogName, "模擬量傳感"},
    {Kind::SubroutineStart, gui::kSubroutineStartDialogName, "子程序開始"},
    {Kind::SubroutineEnd, gui::kSubroutineEndDialogName, "子程序結束"},
    {Kind::Call, gui::kCallDialogName, "調用子程序"},
    {Kind::Voice, gui::kVoiceDialogName, "語音模塊"},
};

// One control's expected display, compared with the string ShownIn gives for the control of that
// objectName. The cases write a list as index/text, and expect "-1/" where the value lies beyond
// the list, as the loop tail's var 30 does.
struct Expected {
    const char* control;
    const char* text;
};

// One round trip. recordIn need not match kind: one case puts a Delay record on a Drive block and
// expects a Drive record with the same two fields back, and another puts an empty record and
// expects the LoopHead default.
struct Case {
    const char* what;
    Kind kind;
    std::string recordIn;
    // Checked in this order, and the failure message lists every control's shown text at once.
    std::vector<Expected> shown;
    // Compared byte for byte with the block's customData after OK.
    std::string recordOut;
    const char* blockText;  // UTF-8, after OK
};

// The same WriteRecord builds recordIn and recordOut, so a case compares against the writer's own
// format and escaping.
std::string Record(Kind kind, chart::RecordFields fields) { return chart::WriteRecord(kind, fields); }

// Each case is named for the edge it covers. Traced examples: a Drive wait of 40000 shows 32767 in
// bar and edit and is written back as 32767; motors of 300 and -300 come back as 255 and -255; an
// led of 8 lights all three lamps and returns as 0, while a missing led shows all dark and returns
// as 7; Melody content "A41" keeps only "A4"; a loop count of 0 becomes 1.
std::vector<Case> Cases() {
    using chart::EscapeValue;
    // One case per row reads better than one field per line.
    // clang-format off
    return {
        {"drive unchanged drops an extra child", Kind::Drive,
         Record(Kind::Drive, {{"mode", "3"}, {"wait", "500"}, {"extra", "x"}}),
         {{gui::kMotionActionGroup, "3"}, {gui::kMotionTimeBar, "500"}, {gui::kMotionTimeEdit, "500"}},
         Record(Kind::Drive, {{"mode", "3"}, {"wait", "500"}}), "直行"},
        {"drive wait beyond the bar", Kind::Drive, Record(Kind::Drive, {{"mode", "2"}, {"wait", "40000"}}),
         {{gui::kMotionTimeBar, "32767"}, {gui::kMotionTimeEdit, "32767"}}, Record(Kind::Drive, {{"mode", "2"}, {"wait", "32767"}}), "直行"},
        {"type 5 on a drive block", Kind::Drive, Record(Kind::Delay, {{"mode", "1"}, {"wait", "7"}}),
         {{gui::kMotionActionGroup, "1"}}, Record(Kind::Drive, {{"mode", "1"}, {"wait", "7"}}), "直行"},
        {"turn mode -1 shows no selection", Kind::Turn, Record(Kind::Turn, {{"wait", "abc"}}),
         {{gui::kMotionActionGroup, "-1"}, {gui::kMotionTimeBar, "0"}}, Record(Kind::Turn, {{"mode", "-1"}, {"wait", "0"}}), "轉向"},
        {"motors beyond both ends", Kind::StartMotors, Record(Kind::StartMotors, {{"motorL", "300"}, {"motorR", "-300"}}),
         {{gui::kLeftMotorBar, "255"}, {gui::kLeftMotorEdit, "255"}, {gui::kRightMotorBar, "-255"}, {gui::kRightMotorEdit, "-255"}},
         Record(Kind::StartMotors, {{"motorL", "255"}, {"motorR", "-255"}}), "啟動電機"},
        {"stop mode beyond its items", Kind::StopMotors, Record(Kind::StopMotors, {{"mode", "5"}}), {{gui::kStopMotionGroup, "1"}},
         Record(Kind::StopMotors, {{"mode", "1"}}), "停止電機"},
        {"delay without wait", Kind::Delay, Record(Kind::Delay, {}), {{gui::kDelayTimeBar, "0"}, {gui::kDelayTimeEdit, "0"}},
         Record(Kind::Delay, {{"wait", "0"}}), "延時"},
        {"melody content of odd length", Kind::Melody, Record(Kind::Melody, {{"key", "2"}, {"keycmd", "0"}, {"content", "A41"}}),
         {{gui::kMelodyRangeList, "2/2"}, {gui::kMelodyKeyCommandBox, "off"}, {gui::kMelodyNoteList, "A4"}, {gui::kMelodyRestButton, "on"}},
         Record(Kind::Melody, {{"key", "2"}, {"keycmd", "0"}, {"content", "A4"}}), "發音"},
        {"melody without keycmd", Kind::Melody, Record(Kind::Melody, {{"key", "7"}, {"content", "1801"}}),
         {{gui::kMelodyRangeList, "7/7"}, {gui::kMelodyKeyCommandBox, "on"}, {gui::kMelodyNoteList, "18 01"}},
         Record(Kind::Melody, {{"key", "7"}, {"keycmd", "-1"}, {"content", "1801"}}), "發音"},
        {"melody key 9 keeps its notes", Kind::Melody, Record(Kind::Melody, {{"key", "9"}, {"keycmd", "0"}, {"content", "F6"}}),
         {{gui::kMelodyRangeList, "-1/"}, {gui::kMelodyNoteList, "F6"}, {gui::kMelodyRestButton, "on"}},
         Record(Kind::Melody, {{"key", "-1"}, {"keycmd", "0"}, {"content", "F6"}}), "發音"},
        {"led 5", Kind::Led, Record(Kind::Led, {{"led", "5"}}), {{gui::kPb1Lamp, "lit"}, {gui::kPb0Lamp, "dark"}, {gui::kPb2Lamp, "dark"}},
         Record(Kind::Led, {{"led", "5"}}), "發光二極管"},
        {"led missing", Kind::Led, Record(Kind::Led, {}), {{gui::kPb1Lamp, "dark"}, {gui::kPb0Lamp, "dark"}, {gui::kPb2Lamp, "dark"}},
         Record(Kind::Led, {{"led", "7"}}), "發光二極管"},
        {"led beyond three bits", Kind::Led, Record(Kind::Led, {{"led", "8"}}),
         {{gui::kPb1Lamp, "lit"}, {gui::kPb0Lamp, "lit"}, {gui::kPb2Lamp, "lit"}}, Record(Kind::Led, {{"led", "0"}}), "發光二極管"},
        {"port direction 256", Kind::PortDirection, Record(Kind::PortDirection, {{"ddr", "3"}, {"data", "256"}}),
         {{gui::kBitsPortList, "3/DDRD"}, {gui::kBitList, "-0輸入 -0輸入 -0輸入 -0輸入 -0輸入 -0輸入 -0輸入 -0輸入"}},
         Record(Kind::PortDirection, {{"ddr", "3"}, {"data", "0"}}), "IO設置"},
        {"port direction 6", Kind::PortDirection, Record(Kind::PortDirection, {{"ddr", "4"}, {"data", "6"}}),
         {{gui::kBitsPortList, "-1/"}, {gui::kBitList, "-0輸入 x1輸出 x1輸出 -0輸入 -0輸入 -0輸入 -0輸入 -0輸入"}},
         Record(Kind::PortDirection, {{"ddr", "-1"}, {"data", "6"}}), "IO設置"},
        {"port input", Kind::PortInput, Record(Kind::PortInput, {{"var", "25"}, {"port", "3"}}), {{gui::kInputVariableList, "25/Z"}, {gui::kInputSourceList, "3/PIND"}},
         Record(Kind::PortInput, {{"var", "25"}, {"port", "3"}}), "IO輸入"},
        {"port output 129", Kind::PortOutput, Record(Kind::PortOutput, {{"port", "1"}, {"data", "129"}}),
         {{gui::kBitsPortList, "1/PORTB"},
          {gui::kBitList, "x1高電平 -0低電平 -0低電平 -0低電平 -0低電平 -0低電平 -0低電平 x1高電平"}},
         Record(Kind::PortOutput, {{"port", "1"}, {"data", "129"}}), "IO輸出"},
        {"servo data3 25", Kind::Servo,
         Record(Kind::Servo, {{"data1", "0"}, {"data2", "5"}, {"data3", "25"}, {"data4", "9"}, {"data5", "18"}, {"speed", "5"}}),
         {{gui::kServoChannel3Bar, "18"}, {gui::kServoChannel3Value, "18"}, {gui::kServoChannel1Value, "0"}, {gui::kServoChannel5Value, "18"}, {gui::kServoSpeedValue, "5"}},
         Record(Kind::Servo, {{"data1", "0"}, {"data2", "5"}, {"data3", "18"}, {"data4", "9"}, {"data5", "18"}, {"speed", "5"}}),
         "舵機"},
        {"servo speed 0", Kind::Servo,
         Record(Kind::Servo, {{"data1", "9"}, {"data2", "9"}, {"data3", "-4"}, {"data4", "9"}, {"data5", "9"}, {"speed", "0"}}),
         {{gui::kServoChannel3Bar, "0"}, {gui::kServoChannel3Value, "0"}, {gui::kServoSpeedBar, "1"}, {gui::kServoSpeedValue, "1"}},
         Record(Kind::Servo, {{"data1", "9"}, {"data2", "9"}, {"data3", "0"}, {"data4", "9"}, {"data5", "9"}, {"speed", "1"}}),
         "舵機"},
        {"switch sensor MIC", Kind::SwitchSensor, Record(Kind::SwitchSensor, {{"var", "1"}, {"index", "5"}}), {{gui::kInputVariableList, "1/B"}, {gui::kInputSourceList, "5/MIC"}},
         Record(Kind::SwitchSensor, {{"var", "1"}, {"index", "5"}}), "開關量傳感"},
        {"switch sensor index 7", Kind::SwitchSensor, Record(Kind::SwitchSensor, {{"var", "1"}, {"index", "7"}}), {{gui::kInputSourceList, "-1/"}},
         Record(Kind::SwitchSensor, {{"var", "1"}, {"index", "-1"}}), "開關量傳感"},
        {"analogue sensor index 7", Kind::AnalogSensor, Record(Kind::AnalogSensor, {{"var", "2"}, {"index", "7"}}),
         {{gui::kInputVariableList, "2/C"}, {gui::kInputSourceList, "7/ADC7"}}, Record(Kind::AnalogSensor, {{"var", "2"}, {"index", "7"}}), "模擬量傳感"},
        {"loop head count 0", Kind::LoopHead, Record(Kind::LoopHead, {{"times", "0"}, {"var", "3"}}),
         {{gui::kLoopCountEdit, "1"}, {gui::kLoopVariableList, "3/D"}}, Record(Kind::LoopHead, {{"times", "1"}, {"var", "3"}}), "多次循環頭"},
        {"loop tail beyond the letters", Kind::LoopTail, Record(Kind::LoopTail, {{"var", "30"}}), {{gui::kLoopVariableList, "-1/"}},
         Record(Kind::LoopTail, {{"var", "-1"}}), "多次循環尾"},
        {"label", Kind::Label, Record(Kind::Label, {{"label", "A1"}}), {{gui::kNameEdit, "A1"}}, Record(Kind::Label, {{"label", "A1"}}), "標號:A1"},
        {"jump keeps its caption", Kind::Jump, Record(Kind::Jump, {{"label", "L1"}}), {{gui::kNameEdit, "L1"}},
         Record(Kind::Jump, {{"label", "L1"}}), "無條件跳轉"},
        {"conditional jump unescapes", Kind::ConditionalJump, Record(Kind::ConditionalJump, {{"condition", "A&lt;5"}, {"label", "L&amp;1"}}),
         {{gui::kConditionEdit, "A<5"}, {gui::kJumpTargetEdit, "L&1"}}, Record(Kind::ConditionalJump, {{"condition", "A&lt;5"}, {"label", "L&amp;1"}}), "條件跳轉"},
        {"conditional jump A>=B", Kind::ConditionalJump, Record(Kind::ConditionalJump, {{"condition", EscapeValue("A>=B")}, {"label", "L1"}}),
         {{gui::kConditionEdit, "A>=B"}, {gui::kJumpTargetEdit, "L1"}}, Record(Kind::ConditionalJump, {{"condition", "A&gt;=B"}, {"label", "L1"}}), "條件跳轉"},
        {"expression in Big5", Kind::Expression, Record(Kind::Expression, {{"command", "&#xAB;e&#xB6;i"}}), {{gui::kExpressionEdit, "前進"}},
         Record(Kind::Expression, {{"command", "&#xAB;e&#xB6;i"}}), "表達式:前進"},
        {"subroutine begin", Kind::SubroutineStart, Record(Kind::SubroutineStart, {{"sub", "S1"}}), {{gui::kNameEdit, "S1"}}, Record(Kind::SubroutineStart, {{"sub", "S1"}}),
         "子程序開始:S1"},
        {"call without a name", Kind::Call, Record(Kind::Call, {}), {{gui::kNameEdit, ""}}, Record(Kind::Call, {{"sub", ""}}), "調用子程序"},
        {"voice 12", Kind::Voice, Record(Kind::Voice, {{"index", "12"}}), {{gui::kVoicePhraseList, "12/12"}}, Record(Kind::Voice, {{"index", "12"}}),
         "語音: 12"},
        {"voice beyond the list", Kind::Voice, Record(Kind::Voice, {{"index", "200"}}), {{gui::kVoicePhraseList, "-1/"}},
         Record(Kind::Voice, {{"index", "-1"}}), "語音模塊"},
        {"empty record gets the default", Kind::LoopHead, "", {{gui::kLoopCountEdit, "1"}, {gui::kLoopVariableList, "0/A"}},
         Record(Kind::LoopHead, {{"times", "1"}, {"var", "0"}}), "多次循環頭"},
    };
    // clang-format on
}

}  // namespace

// Lets QTest::addColumn<Case> and QFETCH carry a whole Case, strings and vectors included, in each
// data row.
Q_DECLARE_METATYPE(Case)

class DialogTableTest : public QObject {
    Q_OBJECT

private slots:
    // Runs before each test function, not before initTestCase, which sets the rule itself.
    void init() { varnoki::gui::testing::FailOnQtWarnings(); }

    // Makes the one window every function below uses and checks its dialog set as a side effect of
    // building it.
    void initTestCase() {
        varnoki::gui::testing::FailOnQtWarnings();
        // The dialog set binds every row as the window is made: say which control a row lacks.
        try {
            // QFAIL here stops the whole test case before any function runs, so one drifted row
            // ends the run with the thrown message.
            window_ = ShowMainWindow();
        } catch (const std::logic_error& error) {
            QFAIL(error.what());
        }
        // Guards the later window_ calls against a fixture that returned null without throwing.
        QVERIFY(window_);
    }

    // One data row per kDialogs entry, named by objectName; the kind travels as an int and is cast
    // back in the test.
    void everyKindHasItsOwnDialog_data() {
        QTest::addColumn<int>("kind");
        QTest::addColumn<QString>("name");
        QTest::addColumn<QString>("caption");
        for (const DialogOfKind& dialog : kDialogs)
            QTest::newRow(dialog.name) << static_cast<int>(dialog.kind) << QString::fromLatin1(dialog.name)
                                       << QString::fromUtf8(dialog.caption);
    }

    // The row lists its fields in the kind's record order, and its dialog is the kind's own, made
    // from the row and bound to a control for every field.
    void everyKindHasItsOwnDialog() {
        QFETCH(int, kind);
        QFETCH(QString, name);
        QFETCH(QString, caption);
        // A kind listed in kDialogs must have a dispatch row and a kind-table row.
        const gui::DispatchRow* row = gui::FindDispatchRow(static_cast<Kind>(kind));
        QVERIFY(row);
        const chart::KindRow* kindRow = chart::FindKind(Kind{kind});
        QVERIFY(kindRow);
        // Sizes first, so the index loop below compares field names pair by pair and a reordered
        // row fails at the first field out of place.
        QCOMPARE(row->bindings.size(), kindRow->fields.size());
        for (std::size_t i = 0; i < row->bindings.size(); ++i)
            QCOMPARE(QLatin1String(row->bindings[i].field), QLatin1String(kindRow->fields[i].name));

        // The dialog the window made at start-up, so this also checks the window's dialog set, not
        // a fresh dialog.
        gui::ParameterDialog* dialog = window_->Dialogs().Find(static_cast<Kind>(kind));
        QVERIFY(dialog);
        QCOMPARE(dialog->objectName(), name);
        // className is namespace-qualified, so this holds only when the objectName is the bare
        // class name.
        QCOMPARE(QString::fromLatin1(dialog->metaObject()->className()), "varnoki::gui::" + name);
        QCOMPARE(dialog->windowTitle(), caption);
        // The bound dialog holds one field per binding of the row.
        QCOMPARE(dialog->Fields().size(), row->bindings.size());
        for (const gui::Binding& binding : row->bindings)
            QVERIFY2(dialog->Find<QWidget>(binding.control), binding.control);
        // A dialog has a shown edit exactly when its row names a shownControl; a mismatch either
        // way fails.
        QCOMPARE(dialog->ShownEdit() != nullptr, row->shownControl != nullptr);
    }

    void theDialogsAreMadeInTheStartUpOrder() {
        QStringList made;
        // All() yields the dialogs in the order the set made them; compared as whole lists, a
        // missing, extra or swapped dialog fails.
        for (const gui::ParameterDialog* dialog : window_->Dialogs().All()) made << dialog->objectName();
        QStringList expected;
        for (const DialogOfKind& dialog : kDialogs) expected << QString::fromLatin1(dialog.name);
        QCOMPARE(made, expected);
    }

    // Kinds 7 and 8 were never placeable.
    void numbersThatAreNoKindHaveNoDialog() {
        // Neither the dispatch table nor the window's dialog set may answer for these numbers;
        // each failure message is the number.
        for (const int number : {7, 8, 0, 27}) {
            QVERIFY2(!gui::FindDispatchRow(static_cast<Kind>(number)), qPrintable(QString::number(number)));
            QVERIFY2(!window_->Dialogs().Find(static_cast<Kind>(number)), qPrintable(QString::number(number)));
        }
    }

    // Each row breaks the Delay row's only binding in one way: a name no control has, the bar read
    // with numeric-edit access, the edit read as a bar, or a shownControl the Delay dialog lacks.
    void bindingToAControlTheDialogLacksFails_data() {
        QTest::addColumn<QString>("control");
        QTest::addColumn<int>("access");
        QTest::addColumn<QString>("shown");
        const auto bar = static_cast<int>(gui::Access::ScrollPosition);
        QTest::newRow("no such control") << "NoSuchControl" << bar << QString();
        QTest::newRow("a bar read as a numeric edit")
            << gui::kDelayTimeBar << static_cast<int>(gui::Access::NumericValue) << QString();
        QTest::newRow("a numeric edit read as a bar") << gui::kDelayTimeEdit << bar << QString();
        QTest::newRow("no such shown control") << gui::kDelayTimeBar << bar << gui::kNameEdit;
    }

    // A row that has drifted from its dialog's table fails when the dialog is bound, at start-up,
    // naming the control, rather than when a person opens the dialog.
    void bindingToAControlTheDialogLacksFails() {
        QFETCH(QString, control);
        QFETCH(int, access);
        QFETCH(QString, shown);
        // The row keeps const char* pointers into these arrays, so they must outlive the Bind call
        // below.
        const QByteArray controlName = control.toLatin1();
        const QByteArray shownName = shown.toLatin1();
        // Everything but the binding and shownControl comes from the real Delay row, so only the
        // broken part differs.
        const gui::DispatchRow row{Kind::Delay,
                                   gui::FindDispatchRow(Kind::Delay)->make,
                                   {{"wait", static_cast<gui::Access>(access), controlName.constData()}},
                                   shown.isEmpty() ? nullptr : shownName.constData()};
        gui::Prompts prompts;
        // A standalone dialog, so binding broken rows never touches the window's Delay dialog.
        gui::DelayDialog dialog(prompts, nullptr);
        try {
            dialog.Bind(row);
            // Reached only when Bind accepted the broken row.
            QFAIL("bound");
        } catch (const std::logic_error& error) {
            const QString message = QString::fromUtf8(error.what());
            // The message must name the control at fault (the shown one when given, else the bound
            // one) and the dialog by its objectName constant.
            QVERIFY2(message.contains(shown.isEmpty() ? control : shown) && message.contains(gui::kDelayDialogName),
                     error.what());
        }
    }

    // Each data row is named by the case's what, which is also the failure message below.
    void recordInControlsOkRecordOut_data() {
        QTest::addColumn<Case>("c");
        for (const Case& c : Cases()) QTest::newRow(c.what) << c;
    }

    void recordInControlsOkRecordOut() {
        QFETCH(Case, c);
        chart::Chart& chart = window_->Chart();
        // ClearChart then NewChart drops whatever the previous case left, so each case opens the
        // dialog of a single block.
        chart.ClearChart();
        chart.NewChart();
        const chart::ObjectId block = chart.AppendBlock(c.kind);
        // Replaces the record AppendBlock gave the block, the empty string included, so the dialog
        // loads exactly recordIn.
        chart.SetBlockRecord(block, c.recordIn);
        chart.LayoutChain();
        chart.Flow().Select(block);

        QStringList seen;
        // The lambda gets the dialog when it shows, reads each listed control through ShownIn and
        // clicks OK; answer->shown tells afterwards whether it ran at all.
        auto answer = WhenDialogShows([&](gui::ParameterDialog& dialog) {
            for (const Expected& shown : c.shown)
                seen << QString::fromUtf8(shown.control) + "=" + ShownIn(dialog, shown.control);
            ClickOk(dialog);
        });
        // With the block selected, Enter on the chart's viewport opens its dialog.
        QTest::keyClick(View(*window_).viewport(), Qt::Key_Return);
        // Fails with the case name when no dialog opened.
        QVERIFY2(answer->shown, c.what);

        QStringList expected;
        for (const Expected& shown : c.shown)
            expected << QString::fromUtf8(shown.control) + "=" + QString::fromUtf8(shown.text);
        // Both lists hold control=text, so on a mismatch the message shows every control's seen
        // value, not only the first wrong one.
        QVERIFY2(seen == expected, qPrintable(QString::fromUtf8(c.what) + ": " + seen.join(" ")));
        const chart::FlowObject* object = chart.Flow().Find(block);
        // customData is compared as std::string, byte for byte.
        QVERIFY2(object->customData == c.recordOut, c.what);
        // Block text is stored as Big5; it is converted to Unicode both for the comparison and for
        // the message.
        QVERIFY2(text::Big5ToUnicode(text::Big5View(object->text)) == QString::fromUtf8(c.blockText),
                 qPrintable(QString::fromUtf8(c.what) + ": " + text::Big5ToUnicode(text::Big5View(object->text))));
    }

private:
    // Made once in initTestCase and destroyed with the test object, after qExec returns and before
    // the leak check.
    std::unique_ptr<gui::MainWindow> window_;
};

// Creates the QApplication, runs the slots above and fails the program on a Qt warning outside
// them as well.
VARNOKI_GUI_TEST_MAIN(DialogTableTest)
#include "test_dialog_table.moc"
