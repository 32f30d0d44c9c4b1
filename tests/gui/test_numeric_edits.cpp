// The numeric edits of the parameter dialogs, typed into as a pupil would: only whole numbers are
// taken, a dropped character is said beside the edit, and what an edit shows after leaving it is
// the value it committed.

#include <QLabel>
#include <QScrollBar>

#include "dialog_helper.h"
#include "gui/common/prompts.h"
#include "gui/dialogs/kinds/delay_dialog.h"
#include "gui/dialogs/kinds/loop_dialogs.h"
#include "gui/dialogs/kinds/motor_dialogs.h"
#include "qt_warnings.h"

using namespace varnoki;
using namespace varnoki::gui::testing;

namespace {

using MakeDialog = std::unique_ptr<gui::ParameterDialog> (*)(gui::Prompts&);

template <typename Dialog>
std::unique_ptr<gui::ParameterDialog> Make(gui::Prompts& prompts) {
    return std::make_unique<Dialog>(prompts, nullptr);
}

gui::ValidateEdit& EditOf(gui::ParameterDialog& dialog, const char* name) {
    return ControlOf<gui::ValidateEdit>(dialog, name);
}

}  // namespace

class NumericEditsTest : public QObject {
    Q_OBJECT

private slots:
    void init() { FailOnQtWarnings(); }

    // Typed or pasted, a character that is no digit (nor a minus in front, where the bounds go below
    // zero) is dropped, and the hint says so under the edit until the edit is left.
    void onlyWholeNumbersAreTakenAndADropIsSaid() {
        enum class Way { Typed, Pasted };
        struct Case {
            const char* what;
            MakeDialog make;
            const char* edit;
            Way way;
            QString input;
            QString shown;
            bool dropped;
        };
        const Case cases[] = {
            {"a decimal point", Make<gui::DelayDialog>, gui::kDelayTimeEdit, Way::Typed, "2.5", "25", true},
            {"digits alone", Make<gui::DelayDialog>, gui::kDelayTimeEdit, Way::Typed, "120", "120", false},
            {"a minus where no number is negative", Make<gui::DelayDialog>, gui::kDelayTimeEdit, Way::Typed, "-5", "5",
             true},
            {"a minus in front of a speed", Make<gui::StartMotorsDialog>, gui::kRightMotorEdit, Way::Typed, "-40",
             "-40", false},
            {"a comma and a minus inside a speed", Make<gui::StartMotorsDialog>, gui::kLeftMotorEdit, Way::Typed,
             "-1,2-0", "-120", true},
            {"a pasted decimal", Make<gui::LoopHeadDialog>, gui::kLoopCountEdit, Way::Pasted, "3.25", "325", true},
            {"a full-width digit", Make<gui::LoopHeadDialog>, gui::kLoopCountEdit, Way::Typed, "1２", "1", true},
        };
        gui::Prompts prompts;
        for (const Case& c : cases) {
            const std::unique_ptr<gui::ParameterDialog> dialog = c.make(prompts);
            dialog->show();
            QVERIFY(QTest::qWaitForWindowExposed(dialog.get()));
            gui::ValidateEdit& edit = EditOf(*dialog, c.edit);
            if (c.way == Way::Typed) {
                TypeInto(*dialog, c.edit, c.input);
            } else {
                TypeInto(*dialog, c.edit, QString());
                edit.insert(c.input);
            }
            QVERIFY2(edit.text() == c.shown, qPrintable(QStringLiteral("%1: %2").arg(c.what, edit.text())));
            QLabel* hint = edit.Hint();
            QVERIFY2((hint && hint->isVisible()) == c.dropped, c.what);
            if (!c.dropped) continue;
            QCOMPARE(hint->text(), QStringLiteral("只能輸入整數。"));
            // Right under the edit and whole inside the dialog, where the pupil is looking.
            const QRect under = QRect(edit.mapTo(dialog.get(), QPoint(0, 0)), edit.size());
            QVERIFY2(hint->geometry().top() > under.bottom() && hint->geometry().top() <= under.bottom() + 4 &&
                         dialog->rect().contains(hint->geometry()),
                     c.what);
            LeaveEdit(*dialog, c.edit);
            QVERIFY2(!hint->isVisible(), c.what);
        }
    }

    // A number beyond a bound becomes that bound in the edit as well as in the value and the bar,
    // also when the bar already stood at that bound and so writes nothing back.
    void whatAnEditShowsIsWhatItCommits() {
        struct Case {
            MakeDialog make;
            const char* edit;
            const char* bar;  // nullptr: the edit has no bar
            int barBefore;
            QString typed;
            int committed;
        };
        const Case cases[] = {
            {Make<gui::DelayDialog>, gui::kDelayTimeEdit, gui::kDelayTimeBar, 32767, "99999", 32767},
            {Make<gui::DelayDialog>, gui::kDelayTimeEdit, gui::kDelayTimeBar, 0, "99999", 32767},
            {Make<gui::StartMotorsDialog>, gui::kLeftMotorEdit, gui::kLeftMotorBar, 255, "300", 255},
            {Make<gui::StartMotorsDialog>, gui::kRightMotorEdit, gui::kRightMotorBar, -255, "-300", -255},
            {Make<gui::LoopHeadDialog>, gui::kLoopCountEdit, nullptr, 0, "99999", 32767},
            {Make<gui::LoopHeadDialog>, gui::kLoopCountEdit, nullptr, 0, "0", 1},
        };
        gui::Prompts prompts;
        for (const Case& c : cases) {
            const std::unique_ptr<gui::ParameterDialog> dialog = c.make(prompts);
            dialog->show();
            QVERIFY(QTest::qWaitForWindowExposed(dialog.get()));
            if (c.bar) ControlOf<QScrollBar>(*dialog, c.bar).setValue(c.barBefore);
            TypeInto(*dialog, c.edit, c.typed);
            LeaveEdit(*dialog, c.edit);
            const QString where = QStringLiteral("%1 %2 typed %3").arg(dialog->objectName(), c.edit, c.typed);
            QVERIFY2(ShownIn(*dialog, c.edit) == QString::number(c.committed),
                     qPrintable(where + " shows " + ShownIn(*dialog, c.edit)));
            QVERIFY2(EditOf(*dialog, c.edit).Value() == c.committed, qPrintable(where));
            if (c.bar) QVERIFY2(ShownIn(*dialog, c.bar) == QString::number(c.committed), qPrintable(where));
        }
    }
};

VARNOKI_GUI_TEST_MAIN(NumericEditsTest)
#include "test_numeric_edits.moc"
