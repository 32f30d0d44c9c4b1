// Parameter dialogs opened from the chart as a person would: double click (or Enter) on a block,
// type, leave the edit, click the buttons.

#include <QCoreApplication>
#include <QDir>
#include <QFrame>
#include <QLabel>
#include <QRadioButton>
#include <QScrollBar>

#include "core/chart/catalogue.h"
#include "core/chart/record.h"
#include "core/document/voice_words.h"
#include "core/text/big5.h"
#include "dialog_helper.h"
#include "gui/common/prompts.h"
#include "gui/dialogs/dialog_set.h"
#include "gui/dialogs/kinds/conditional_jump_dialog.h"
#include "gui/dialogs/kinds/delay_dialog.h"
#include "gui/dialogs/kinds/drive_turn_dialog.h"
#include "gui/dialogs/kinds/expression_dialog.h"
#include "gui/dialogs/kinds/loop_dialogs.h"
#include "gui/dialogs/kinds/motor_dialogs.h"
#include "gui/dialogs/kinds/name_dialogs.h"
#include "gui/dialogs/kinds/voice_dialog.h"
#include "main_window_fixture.h"
#include "qt_warnings.h"

using namespace varnoki;
using namespace varnoki::gui::testing;

namespace {

// Drives the parameter dialogs through the main window's chart view as a user would and checks
// what the blocks hold afterwards. Every test function gets a fresh main window from init and
// drops it in cleanup; functions that loop over cases make a new window per case so that messages
// and blocks never carry over. Insert places blocks through the palette, DoubleClick or an Enter
// key click opens the selected block's dialog, and WhenDialogShows hands the open dialog to a
// lambda that types, reads and clicks; the test then checks answer->shown. Results are read back
// through ObjectOf and TextOf, and the messages the window showed through its prompter's
// TakeShown. Two functions build dialogs directly, without the window.
const chart::FlowObject& ObjectOf(gui::MainWindow& window, chart::ObjectId id) {
    return *window.Chart().Flow().Find(id);
}

// Block text is kept as Big5 bytes; converting it lets the tests compare against plain string
// literals.
QString TextOf(gui::MainWindow& window, chart::ObjectId id) {
    return text::Big5ToUnicode(text::Big5View(ObjectOf(window, id).text));
}

// Aims at the centre of the block's chart rectangle, mapped into viewport coordinates by the view.
void DoubleClick(gui::MainWindow& window, chart::ObjectId id) {
    gui::ChartView& view = View(window);
    const QPoint at = view.ToViewport(ObjectOf(window, id).Rect().center());
    // The first click of the two selects the block.
    QTest::mouseClick(view.viewport(), Qt::LeftButton, Qt::NoModifier, at);
    QTest::mouseDClick(view.viewport(), Qt::LeftButton, Qt::NoModifier, at);
}

// Inserts blocks of the given kinds one below the other from the top of a new chart.
std::vector<chart::ObjectId> Insert(gui::MainWindow& window, std::initializer_list<chart::Kind> kinds) {
    std::vector<chart::ObjectId> blocks;
    for (chart::Kind kind : kinds) {
        // ClickPalette leaves the new block selected, and that selection is what is collected as
        // the block's id.
        ClickPalette(window, kind);
        blocks.push_back(window.Chart().Flow().SelectedObject());
        // Selecting the insertion point after the new block makes the next kind go below it rather
        // than above.
        window.Chart().Flow().Select(window.Chart().SpotRectangleAfter(blocks.back()));
    }
    return blocks;
}

}  // namespace

class DialogsTest : public QObject {
    Q_OBJECT

private slots:
    // Each function starts from a new window, so blocks, selection and queued answers never carry
    // over from the previous one.
    void init() {
        varnoki::gui::testing::FailOnQtWarnings();
        window_ = ShowMainWindow();
        QVERIFY(window_);
    }
    // Destroys the window and its dialogs after each function.
    void cleanup() { window_.reset(); }

    void aDelayTypedAndOkAtOnceIsStored() {
        const chart::ObjectId delay = Insert(*window_, {chart::Kind::Delay}).front();
        auto answer = WhenDialogShows([](gui::ParameterDialog& dialog) {
            // TypeInto replaces the edit's text; OK follows with no focus change in between, and
            // the typed value must still be stored.
            TypeInto(dialog, gui::kDelayTimeEdit, QStringLiteral("1000"));
            ClickOk(dialog);
        });
        DoubleClick(*window_, delay);
        QVERIFY(answer->shown);
        QCOMPARE(answer->name, QLatin1String(gui::kDelayDialogName));
        // The whole record must equal what WriteRecord gives for a wait of 1000.
        QCOMPARE(ObjectOf(*window_, delay).customData, chart::WriteRecord(chart::Kind::Delay, {{"wait", "1000"}}));
    }

    void enterInAnEditIsOkAndTheKeyboardReachesTheDialog() {
        const chart::ObjectId loop = Insert(*window_, {chart::Kind::LoopHead}).front();
        window_->Chart().Flow().Select(loop);
        auto answer = WhenDialogShows([](gui::ParameterDialog& dialog) {
            // 99999 is more than the count can hold; the record below shows it stored as 32767.
            TypeInto(dialog, gui::kLoopCountEdit, QStringLiteral("99999"));
            // Return inside the edit acts as OK, so the dialog closes and the value is stored.
            QTest::keyClick(dialog.Find<QLineEdit>(gui::kLoopCountEdit), Qt::Key_Return);
        });
        QTest::keyClick(View(*window_).viewport(), Qt::Key_Return);
        QVERIFY(answer->shown);
        QCOMPARE(ObjectOf(*window_, loop).customData,
                 chart::WriteRecord(chart::Kind::LoopHead, {{"times", "32767"}, {"var", "0"}}));

        // Enter on an insertion point, and a double click on nothing, open nothing.
        window_->Chart().Flow().Select(SpotRectangle(window_->Chart(), 1));
        // Would cancel a dialog if one opened; the check below requires that none did.
        auto none = WhenDialogShows([](gui::ParameterDialog& dialog) { ClickCancel(dialog); });
        QTest::keyClick(View(*window_).viewport(), Qt::Key_Return);
        QTest::mouseDClick(View(*window_).viewport(), Qt::LeftButton, Qt::NoModifier, QPoint(5, 300));
        // Gives any opening that was queued a chance to run before the check.
        QTest::qWait(50);
        QVERIFY(!none->shown);
    }

    void deleteReselectsTheInsertionPointAboveOnceTheEventIsOver() {
        const std::vector<chart::ObjectId> blocks = Insert(*window_, {chart::Kind::Drive, chart::Kind::Turn});
        chart::Chart& chart = window_->Chart();
        // The insertion point expected to be selected once the Turn block is gone.
        const chart::ObjectId above = SpotRectangle(chart, 3);
        auto answer = WhenDialogShows([](gui::ParameterDialog& dialog) { ClickDelete(dialog); });
        DoubleClick(*window_, blocks[1]);
        QVERIFY(answer->shown);
        // Delete removed the Turn block, leaving only the Drive.
        QCOMPARE(chart.BlockCount(), 1);
        // The double click has been handled; the event loop has not run since.
        QVERIFY(chart.Flow().SelectedObject() != above);
        // QTRY_COMPARE spins the event loop until the selection, made after the event, equals the
        // expected point, or fails on its timeout.
        QTRY_COMPARE(chart.Flow().SelectedObject(), above);
    }

    void aLabelShowsItsNameAndPushesTheChainDownByEight() {
        const std::vector<chart::ObjectId> blocks = Insert(*window_, {chart::Kind::Label, chart::Kind::Delay});
        // Remembered before naming, to measure how far the named label pushes the Delay below it.
        const int delayTop = ObjectOf(*window_, blocks[1]).top;
        auto named = WhenDialogShows([](gui::ParameterDialog& dialog) {
            TypeInto(dialog, gui::kNameEdit, QStringLiteral("A1"));
            ClickOk(dialog);
        });
        DoubleClick(*window_, blocks[0]);
        QVERIFY(named->shown);
        QCOMPARE(TextOf(*window_, blocks[0]), QStringLiteral("標號:A1"));
        // A named label is 40 high, and the Delay below moves down by exactly 8.
        QCOMPARE(ObjectOf(*window_, blocks[0]).height, 40);
        QCOMPARE(ObjectOf(*window_, blocks[1]).top, delayTop + 8);

        auto emptied = WhenDialogShows([](gui::ParameterDialog& dialog) {
            TypeInto(dialog, gui::kNameEdit, QString());
            ClickOk(dialog);
        });
        DoubleClick(*window_, blocks[0]);
        QVERIFY(emptied->shown);
        // An empty name leaves only the caption, without the colon.
        QCOMPARE(TextOf(*window_, blocks[0]), QStringLiteral("標號"));
        // Emptying the name gives the height back, so the Delay returns to where it was.
        QCOMPARE(ObjectOf(*window_, blocks[1]).top, delayTop);
    }

    void typedChineseAndAPickedVoiceBecomeRecordAndBlockText() {
        const std::vector<chart::ObjectId> blocks = Insert(*window_, {chart::Kind::Expression, chart::Kind::Voice});
        auto typed = WhenDialogShows([](gui::ParameterDialog& dialog) {
            TypeInto(dialog, gui::kExpressionEdit, QStringLiteral("前進"));
            ClickOk(dialog);
        });
        DoubleClick(*window_, blocks[0]);
        QVERIFY(typed->shown);
        // The typed Unicode is stored as its Big5 bytes written as character references, not as
        // UTF-8.
        QCOMPARE(ObjectOf(*window_, blocks[0]).customData,
                 chart::WriteRecord(chart::Kind::Expression, {{"command", "&#xAB;e&#xB6;i"}}));
        // The block shows the caption, a colon, then the typed text.
        QCOMPARE(TextOf(*window_, blocks[0]), QStringLiteral("表達式:前進"));

        // Down twelve times from the first entry of the numbered list (no word file beside the tests).
        auto picked = WhenDialogShows([](gui::ParameterDialog& dialog) {
            auto* list = dialog.Find<QComboBox>(gui::kVoicePhraseList);
            list->setFocus();
            for (int step = 0; step < 12; ++step) QTest::keyClick(list, Qt::Key_Down);
            ClickOk(dialog);
        });
        DoubleClick(*window_, blocks[1]);
        QVERIFY(picked->shown);
        // The record keeps the picked index; with the numbered list the block text shows the
        // number itself.
        QCOMPARE(ObjectOf(*window_, blocks[1]).customData, chart::WriteRecord(chart::Kind::Voice, {{"index", "12"}}));
        QCOMPARE(TextOf(*window_, blocks[1]), QStringLiteral("語音: 12"));
    }

    // What a record cannot keep is refused at the edit; the dialog stays open with the edit focused.
    void textsARecordCannotKeepAreRefusedAtTheEdit() {
        // refused is typed first and must be rejected with a message naming named; accepted is
        // then typed in the same open dialog and must end up as record.
        struct Case {
            chart::Kind kind;
            const char* edit;
            QString refused;
            QString named;  // what the message must name
            QString accepted;
            std::string record;
        };
        const Case cases[] = {
            {chart::Kind::Label, gui::kNameEdit, QStringLiteral("L<1"), QStringLiteral("<"), QStringLiteral("L1"),
             chart::WriteRecord(chart::Kind::Label, {{"label", "L1"}})},
            {chart::Kind::Call, gui::kNameEdit, QStringLiteral("S<"), QStringLiteral("<"), QStringLiteral("S"),
             chart::WriteRecord(chart::Kind::Call, {{"sub", "S"}})},
            {chart::Kind::Expression, gui::kExpressionEdit, QStringLiteral("A=한"), QStringLiteral("한"),
             QStringLiteral("A<B"), chart::WriteRecord(chart::Kind::Expression, {{"command", "A&lt;B"}})},
            {chart::Kind::ConditionalJump, gui::kConditionEdit, QStringLiteral("😀"), QStringLiteral("😀"),
             QStringLiteral("A<5"),
             chart::WriteRecord(chart::Kind::ConditionalJump, {{"condition", "A&lt;5"}, {"label", ""}})},
            // A raw byte pasted before "@" would spell 一 (A4 40), a character the pupil never saw.
            {chart::Kind::Label, gui::kNameEdit, QChar(0xF8A4) + QStringLiteral("@"), QString(QChar(0xF8A4)),
             QStringLiteral("L2"), chart::WriteRecord(chart::Kind::Label, {{"label", "L2"}})},
        };
        // A new window per case, so each case's single refusal message is the only one TakeShown
        // returns.
        for (const Case& c : cases) {
            window_ = ShowMainWindow();
            const chart::ObjectId block = Insert(*window_, {c.kind}).front();
            const std::string before = ObjectOf(*window_, block).customData;
            bool stayedOpen = false;
            bool focused = false;
            std::string whileOpen;
            auto answer = WhenDialogShows([&](gui::ParameterDialog& dialog) {
                // Refused text then OK: the dialog must stay visible, the edit keep focus and the
                // block's record stay as before; then the accepted text and OK close it.
                TypeInto(dialog, c.edit, c.refused);
                ClickOk(dialog);
                stayedOpen = dialog.isVisible();
                focused = dialog.Find<QLineEdit>(c.edit)->hasFocus();
                whileOpen = ObjectOf(*window_, block).customData;
                TypeInto(dialog, c.edit, c.accepted);
                ClickOk(dialog);
            });
            DoubleClick(*window_, block);
            QVERIFY(answer->shown);
            QVERIFY2(stayedOpen && focused, qPrintable(c.refused));
            QCOMPARE(whileOpen, before);
            const QStringList shown = window_->Prompter().TakeShown();
            // Exactly one message: the refusal, and none for the accepted text.
            QCOMPARE(shown.size(), 1);
            // The message must contain the offending character, e.g. "<" for "L<1".
            QVERIFY2(shown.front().contains(c.named), qPrintable(shown.front()));
            // The accepted text is stored escaped, e.g. "A<B" as "A&lt;B".
            QCOMPARE(ObjectOf(*window_, block).customData, c.record);
        }
    }

    // What the pupil did not change is written back byte for byte: a twin code (F9 F9 is ═ like A2 A4),
    // a pair of the user-defined area, stray bytes, in plain and in escaped fields.
    void okWithNothingChangedKeepsEveryByte() {
        struct Case {
            chart::Kind kind;
            const char* edit;  // the first edit, whose text is checked
            chart::RecordFields fields;
            std::string shown;  // the block's text after OK
        };
        const Case cases[] = {
            {chart::Kind::Label, gui::kNameEdit, {{"label", "L\xF9\xF9"}}, text::Big5("標號:").bytes() + "L\xF9\xF9"},
            {chart::Kind::Label, gui::kNameEdit, {{"label", "\x81\x40"}}, text::Big5("標號:").bytes() + "\x81\x40"},
            {chart::Kind::Expression,
             gui::kExpressionEdit,
             {{"command", chart::EscapeValue("A=\xA2\xCC\xFE\xFE\xFF")}},
             text::Big5("表達式:").bytes() + "A=\xA2\xCC\xFE\xFE\xFF"},
            {chart::Kind::ConditionalJump,
             gui::kJumpTargetEdit,
             {{"condition", chart::EscapeValue("A<\x80")}, {"label", chart::EscapeValue("L\xA4")}},
             text::Big5("條件跳轉").bytes()},
        };
        for (const Case& c : cases) {
            window_ = ShowMainWindow();
            const chart::ObjectId block = Insert(*window_, {c.kind}).front();
            // Set after Insert, replacing the block's default record, so the dialog loads these
            // exact bytes.
            const std::string record = chart::WriteRecord(c.kind, c.fields);
            window_->Chart().SetBlockRecord(block, record);
            QString shownInEdit;
            auto answer = WhenDialogShows([&](gui::ParameterDialog& dialog) {
                // Read before OK, so the check sees what the dialog showed when it loaded the
                // record.
                shownInEdit = dialog.Find<QLineEdit>(c.edit)->text();
                ClickOk(dialog);
            });
            DoubleClick(*window_, block);
            QVERIFY(answer->shown);
            // None of the bytes may show as U+FFFD.
            QVERIFY2(!shownInEdit.contains(QChar(QChar::ReplacementCharacter)), qPrintable(shownInEdit));
            // No message: bytes the pupil did not touch are never refused.
            QCOMPARE(window_->Prompter().TakeShown(), QStringList());
            // Compared as QByteArray so a mismatch prints the bytes.
            QCOMPARE(QByteArray::fromStdString(ObjectOf(*window_, block).customData),
                     QByteArray::fromStdString(record));
            // The conditional jump shows only its caption; the other cases show the caption
            // followed by the raw bytes.
            QCOMPARE(QByteArray::fromStdString(ObjectOf(*window_, block).text), QByteArray::fromStdString(c.shown));
        }
    }

    // A typed voice phrase is no record value, but it becomes the block's Big5 text.
    void aTypedVoicePhraseBig5CannotHoldIsRefused() {
        const chart::ObjectId voice = Insert(*window_, {chart::Kind::Voice}).front();
        const chart::FlowObject before = ObjectOf(*window_, voice);
        bool stayedOpen = false;
        auto answer = WhenDialogShows([&](gui::ParameterDialog& dialog) {
            // Types into the list's editable text, giving a phrase that is not one of the list's
            // entries.
            TypeInto(dialog, gui::kVoicePhraseList, QStringLiteral("한"));
            ClickOk(dialog);
            stayedOpen = dialog.isVisible();
            // Cancel after the refusal, so nothing is written.
            ClickCancel(dialog);
        });
        DoubleClick(*window_, voice);
        QVERIFY(answer->shown);
        QVERIFY(stayedOpen);
        const QStringList shown = window_->Prompter().TakeShown();
        QCOMPARE(shown.size(), 1);
        QVERIFY2(shown.front().contains(QStringLiteral("한")), qPrintable(shown.front()));
        // Both record and text stay exactly as they were before the dialog opened.
        QCOMPARE(ObjectOf(*window_, voice).customData, before.customData);
        QCOMPARE(ObjectOf(*window_, voice).text, before.text);
    }

    void cancelFromTheTitleBarKeepsTheDefaultStoredForAnEmptyRecord() {
        const chart::ObjectId drive = Insert(*window_, {chart::Kind::Drive}).front();
        // An empty record makes the dialog load the kind's default.
        window_->Chart().SetBlockRecord(drive, "");
        auto answer = WhenDialogShows([](gui::ParameterDialog& dialog) {
            // Item 3 is chosen and then thrown away by closing through the title bar, which the
            // test expects to act as Cancel.
            dialog.Find<gui::RadioGroup>(gui::kMotionActionGroup)->Item(3)->click();
            dialog.close();
        });
        DoubleClick(*window_, drive);
        QVERIFY(answer->shown);
        // The default is stored even though the dialog was cancelled, so the block no longer holds
        // an empty record.
        QCOMPARE(ObjectOf(*window_, drive).customData, chart::BuildDefaultRecord(chart::Kind::Drive));
    }

    void theCommonFrame() {
        gui::ParameterDialog* drive = window_->Dialogs().Find(chart::Kind::Drive);
        QVERIFY(drive);
        QCOMPARE(drive->windowTitle(), QStringLiteral("直行"));
        // Sizes and positions in pixels; AA_Use96Dpi, set by the test main, keeps them from
        // depending on the screen.
        QCOMPARE(drive->size(), QSize(313, 223));
        // Minimum equals maximum, so the dialog cannot be resized.
        QCOMPARE(drive->minimumSize(), drive->maximumSize());
        QCOMPARE(drive->font().pixelSize(), 16);
        QCOMPARE(drive->Panel()->geometry(), QRect(8, 8, 297, 177));
        QCOMPARE(drive->Panel()->frameShadow(), QFrame::Raised);
        const char* const buttons[] = {gui::kParameterOkButton, gui::kParameterCancelButton,
                                       gui::kParameterDeleteButton};
        const char* const captions[] = {"確定", "取消", "刪除"};
        for (int i = 0; i < 3; ++i) {
            auto* button = drive->Find<QPushButton>(buttons[i]);
            QCOMPARE(button->text(), QString::fromUtf8(captions[i]));
            // Buttons at x = 8, 104 and 200, 96 apart, all 75×25 at y 192.
            QCOMPARE(button->geometry(), QRect(8 + 96 * i, 192, 75, 25));
        }
        QCOMPARE(drive->Find<QWidget>(gui::kMotionTimeBar)->geometry(), QRect(16, 152, 265, 16));
        // Every dialog is a child of the main window, made once.
        QCOMPARE(window_->findChildren<gui::ParameterDialog*>().size(), qsizetype(window_->Dialogs().All().size()));
    }

    void endOfProgramOffersOnlyCancelAndDelete() {
        const chart::ObjectId end = Insert(*window_, {chart::Kind::End}).front();
        // A record no reader could parse; the End dialog must still open and leave it untouched.
        window_->Chart().SetBlockRecord(end, "not a record");
        // Starts true, so only a dialog found without an OK button clears it.
        bool hasOk = true;
        auto answer = WhenDialogShows([&](gui::ParameterDialog& dialog) {
            hasOk = dialog.Find<QPushButton>(gui::kParameterOkButton) != nullptr;
            QCOMPARE(dialog.Find<QPushButton>(gui::kParameterCancelButton)->text(), QStringLiteral("取消"));
            // The End dialog is 194×40, far smaller than the common frame.
            QCOMPARE(dialog.size(), QSize(194, 40));
            ClickCancel(dialog);
        });
        DoubleClick(*window_, end);
        QVERIFY(answer->shown);
        QVERIFY(!hasOk);
        // Cancel leaves the unparsable record exactly as it was.
        QCOMPARE(ObjectOf(*window_, end).customData, std::string("not a record"));
    }

    void anUnreadableRecordShowsTheReadersMessageAndNoDialog() {
        const chart::ObjectId label = Insert(*window_, {chart::Kind::Label}).front();
        // The "<" inside the label is what makes this record unreadable.
        const std::string broken = "<CtrlNode type=\"11\"><label>a<b</label></CtrlNode>";
        window_->Chart().SetBlockRecord(label, broken);
        auto answer = WhenDialogShows([](gui::ParameterDialog& dialog) { ClickCancel(dialog); });
        DoubleClick(*window_, label);
        // Gives a dialog time to open, if one wrongly would.
        QTest::qWait(50);
        QVERIFY(!answer->shown);
        // One message from the reader, no dialog, and the record untouched.
        QCOMPARE(window_->Prompter().TakeShown().size(), 1);
        QCOMPARE(ObjectOf(*window_, label).customData, broken);
    }

    // The pairs of edit and bar, used directly.
    void editAndBarFollowEachOther() {
        gui::Prompts prompts;
        QWidget owner;
        // A standalone dialog outside the main window, so the edit and bar are exercised without a
        // chart.
        gui::StartMotorsDialog motors(prompts, &owner);
        motors.show();
        // Waits until the window is exposed, so typing and focus changes reach it.
        QVERIFY(QTest::qWaitForWindowExposed(&motors));
        TypeInto(motors, gui::kLeftMotorEdit, QStringLiteral("300"));
        // Moving focus out of the edit passes its value to the bar, clamped: 300 becomes 255 in
        // both.
        LeaveEdit(motors, gui::kLeftMotorEdit);
        QCOMPARE(ShownIn(motors, gui::kLeftMotorEdit), QStringLiteral("255"));
        QCOMPARE(ShownIn(motors, gui::kLeftMotorBar), QStringLiteral("255"));
        TypeInto(motors, gui::kRightMotorEdit, QStringLiteral("-300"));
        LeaveEdit(motors, gui::kRightMotorEdit);
        // -300 is clamped to -255 the same way.
        QCOMPARE(ShownIn(motors, gui::kRightMotorBar), QStringLiteral("-255"));

        // Dragging to the middle of the bar is 0, "停止".
        QScrollBar* bar = motors.Find<QScrollBar>(gui::kLeftMotorBar);
        // setValue on the bar alone, with no focus change, updates the edit.
        bar->setValue(0);
        QCOMPARE(ShownIn(motors, gui::kLeftMotorEdit), QStringLiteral("0"));

        gui::DelayDialog delay(prompts, &owner);
        delay.show();
        QVERIFY(QTest::qWaitForWindowExposed(&delay));
        delay.Find<QScrollBar>(gui::kDelayTimeBar)->setValue(120);
        QCOMPARE(ShownIn(delay, gui::kDelayTimeEdit), QStringLiteral("120"));
        TypeInto(delay, gui::kDelayTimeEdit, QString());
        // An emptied edit, once left, sets both bar and edit to 0.
        LeaveEdit(delay, gui::kDelayTimeEdit);
        QCOMPARE(ShownIn(delay, gui::kDelayTimeBar), QStringLiteral("0"));
        QCOMPARE(ShownIn(delay, gui::kDelayTimeEdit), QStringLiteral("0"));
        // PageDown from 0 steps the bar by 10.
        QTest::keyClick(delay.Find<QScrollBar>(gui::kDelayTimeBar), Qt::Key_PageDown);
        QCOMPARE(ShownIn(delay, gui::kDelayTimeEdit), QStringLiteral("10"));
    }

    // Without a word list the voice dialog says where qvvoc.txt goes, below its buttons and inside it,
    // without moving a control; with a list it says nothing and keeps its size.
    void theVoiceDialogSaysWhereTheMissingWordListGoes() {
        gui::Prompts prompts;
        QWidget owner;
        // found has a two-word list; missing gets the numbered list, the one used when no word
        // file is found.
        gui::VoiceDialog found({"a", "b"}, prompts, &owner);
        gui::VoiceDialog missing(document::NumberedVoiceWords(), prompts, &owner);
        for (gui::VoiceDialog* dialog : {&found, &missing}) {
            dialog->show();
            QVERIFY(QTest::qWaitForWindowExposed(dialog));
        }

        auto* none = found.findChild<QLabel*>(QLatin1String(gui::kVoiceWordListHint));
        // Either there is no hint label at all or it is hidden.
        QVERIFY(!none || !none->isVisible());
        QCOMPARE(found.size(), QSize(328, 156));

        auto* hint = missing.findChild<QLabel*>(QLatin1String(gui::kVoiceWordListHint));
        QVERIFY(hint && hint->isVisible());
        // The folder the hint must name: applicationDirPath/../share/varnoki, cleaned and in
        // native separators.
        const QString folder =
            QDir::toNativeSeparators(QDir::cleanPath(QCoreApplication::applicationDirPath() + "/../share/varnoki"));
        QCOMPARE(hint->text(), QStringLiteral("沒有找到語音詞表：把 qvvoc.txt 放在 %1，就能按詞選擇。").arg(folder));
        // Every listed control sits exactly where it does in found, so the hint moves nothing.
        for (const char* name :
             {gui::kParameterPanel, gui::kVoicePhraseLabel, gui::kVoicePhraseList, gui::kVoiceGenderHint,
              gui::kParameterOkButton, gui::kParameterCancelButton, gui::kParameterDeleteButton})
            QCOMPARE(missing.findChild<QWidget*>(QLatin1String(name))->geometry(),
                     found.findChild<QWidget*>(QLatin1String(name))->geometry());
        // The hint lies entirely below the OK button.
        QVERIFY(hint->geometry().top() >
                missing.findChild<QWidget*>(QLatin1String(gui::kParameterOkButton))->geometry().bottom());
        // The dialog grew to hold the hint inside it.
        QVERIFY(missing.rect().contains(hint->geometry()));
        // Its height equals what its wrapped text needs at its width, so no line is cut off.
        QCOMPARE(hint->heightForWidth(hint->width()), hint->height());
    }

private:
    // A new window per test function, set in init and reset in cleanup.
    std::unique_ptr<gui::MainWindow> window_;
};

// Creates the QApplication, runs the slots above and fails the program on a Qt warning outside
// them as well.
VARNOKI_GUI_TEST_MAIN(DialogsTest)
#include "test_dialogs.moc"
