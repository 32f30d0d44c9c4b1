// The LED, port and servo dialogs used by mouse and keyboard: lamps and their labels, the check-box
// rows, the bars and their value labels.

#include <QApplication>
#include <QImage>
#include <QLabel>
#include <QScrollBar>
#include <QStyle>
#include <QStyleOptionViewItem>
#include <QTest>
#include <QTreeWidget>

#include "gui/common/prompts.h"
#include "gui/dialogs/kinds/led_dialog.h"
#include "gui/dialogs/kinds/port_bits_dialogs.h"
#include "gui/dialogs/kinds/servo_dialog.h"
#include "gui/widgets/lamp.h"
#include "qt_warnings.h"

using namespace varnoki;

namespace {

// Builds the dialog with no parent window, shows it and makes it the active window. It returns
// null if the window is not exposed or does not become active within qWaitFor's time limit, so
// each caller must QVERIFY the result before using it.
template <typename Dialog>
std::unique_ptr<Dialog> Shown(gui::Prompts& prompts) {
    auto dialog = std::make_unique<Dialog>(prompts, nullptr);
    dialog->show();
    if (!QTest::qWaitForWindowExposed(dialog.get())) return nullptr;
    // The keyboard reaches only the window in front; a real window system puts a window shown without
    // exec there only when asked.
    dialog->activateWindow();
    if (!QTest::qWaitFor([&] { return dialog->isActiveWindow(); })) return nullptr;
    return dialog;
}

QColor Middle(gui::Lamp* lamp) {
    // Samples the lamp as painted: centre column, three quarters of the way down. For a 17 by 17
    // image that is pixel (8, 12), using integer division.
    const QImage image = lamp->grab().toImage();
    // Below the highlight, inside the bulb.
    return image.pixelColor(image.width() / 2, image.height() * 3 / 4);
}

// The names Tab visits from `first`, `count` of them.
QString TabWalk(QWidget* first, int count) {
    // The first entry is always `first`, because a name is recorded before each Tab. With `count`
    // one more than the number of stops, the walk ends back at `first`, which shows that focus
    // wraps. Focus is left one stop past the last name listed.
    first->setFocus();
    QStringList walked;
    for (int i = 0; i < count; ++i) {
        walked << QApplication::focusWidget()->objectName();
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
    }
    return walked.join(QLatin1Char(' '));
}

// The names, as TabWalk lists them.
QString Walk(std::initializer_list<const char*> names) {
    // Joined with single spaces like TabWalk, so a single QCOMPARE checks the whole order and a
    // failure prints both orders.
    QStringList walked;
    for (const char* name : names) walked << QLatin1String(name);
    return walked.join(QLatin1Char(' '));
}

QString RowShown(QTreeWidget* list, int bit) {
    // The row index is the bit number. The three columns are the bit's name, its 0 or 1 state and
    // the text for that state, for example "bit3 0 輸入".
    const QTreeWidgetItem* row = list->topLevelItem(bit);
    return row->text(0) + " " + row->text(1) + " " + row->text(2);
}

// Where a person clicks to tick a row's box: the check indicator the style draws for it.
QPoint CheckBoxOf(QTreeWidget* list, int bit) {
    // Builds an option like the one the view paints a checkable, texted row with. The style then
    // places the indicator inside the row's rect as it would for the real row, and its centre is
    // the point to click.
    const QRect row = list->visualItemRect(list->topLevelItem(bit));
    QStyleOptionViewItem option;
    option.initFrom(list);
    option.rect = row;
    option.features = QStyleOptionViewItem::HasCheckIndicator | QStyleOptionViewItem::HasDisplay;
    option.text = QStringLiteral("bit0");
    return list->style()->subElementRect(QStyle::SE_ItemViewItemCheckIndicator, &option, list).center();
}

}  // namespace

class PortDialogsTest : public QObject {
    Q_OBJECT

private slots:
    // QtTest calls init before every test function, so this runs ahead of each test below.
    void init() { varnoki::gui::testing::FailOnQtWarnings(); }

    void lampsAndLabelsToggleByClick() {
        auto dialog = Shown<gui::LedDialog>(prompts_);
        QVERIFY(dialog);
        // Lamps are lit where the bit is clear: 5 is binary 101, so PB0 and PB2 are dark and PB1
        // is lit. Clicking PB0's label lights it and clears bit 0 (5 to 4). Clicking PB1's lamp
        // sets bit 1 (4 to 6).
        dialog->SetLedBits(5);
        auto* pb0 = dialog->Find<gui::Lamp>(gui::kPb0Lamp);
        auto* pb1 = dialog->Find<gui::Lamp>(gui::kPb1Lamp);
        QVERIFY(!pb0->IsLit() && pb1->IsLit() && !dialog->Find<gui::Lamp>(gui::kPb2Lamp)->IsLit());
        QTest::mouseClick(dialog->Find<QLabel>(gui::kPb0Label), Qt::LeftButton);  // "PB0"
        QVERIFY(pb0->IsLit());
        QCOMPARE(dialog->GetLedBits(), 4);
        QTest::mouseClick(pb1, Qt::LeftButton);
        QCOMPARE(dialog->GetLedBits(), 6);
        // The label and then the lamp each toggle PB2, so bit 2 ends where it began and the value
        // stays 6.
        QTest::mouseClick(dialog->Find<QLabel>(gui::kPb2Label), Qt::LeftButton);
        QTest::mouseClick(dialog->Find<gui::Lamp>(gui::kPb2Lamp), Qt::LeftButton);
        QCOMPARE(dialog->GetLedBits(), 6);
        // A press that leaves the label before it is let go is no click.
        QTest::mousePress(dialog->Find<QLabel>(gui::kPb1Label), Qt::LeftButton);
        // The release lands at (-20, -20), outside the label, so bit 1 must not change.
        QTest::mouseRelease(dialog->Find<QLabel>(gui::kPb1Label), Qt::LeftButton, {}, QPoint(-20, -20));
        QCOMPARE(dialog->GetLedBits(), 6);
    }

    // Tab walks the lamps in their order on screen; the space bar toggles the one in focus.
    void lampsByKeyboard() {
        auto dialog = Shown<gui::LedDialog>(prompts_);
        QVERIFY(dialog);
        // Seven names for six stops, the last being PB1 again. The seventh Tab leaves focus on
        // PB0, which the check after SetLedBits relies on.
        QCOMPARE(TabWalk(dialog->Find<QWidget>(gui::kPb1Lamp), 7),
                 Walk({gui::kPb1Lamp, gui::kPb0Lamp, gui::kPb2Lamp, gui::kParameterOkButton,
                       gui::kParameterCancelButton, gui::kParameterDeleteButton, gui::kPb1Lamp}));
        // 7 sets every bit. Space on PB0 clears bit 0 (6), and a second press sets it again (7).
        dialog->SetLedBits(7);
        QCOMPARE(QApplication::focusWidget()->objectName(), QLatin1String(gui::kPb0Lamp));
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Space);
        QCOMPARE(dialog->GetLedBits(), 6);
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Space);
        QCOMPARE(dialog->GetLedBits(), 7);
    }

    void lampsAreLimeWhenLitAndTealWhenDark() {
        auto dialog = Shown<gui::LedDialog>(prompts_);
        QVERIFY(dialog);
        // 2 sets only bit 1, so PB0 is lit (0x00FF00) and PB1 is dark (0x008080).
        dialog->SetLedBits(2);
        QCOMPARE(Middle(dialog->Find<gui::Lamp>(gui::kPb0Lamp)), QColor(0x00, 0xFF, 0x00));
        QCOMPARE(Middle(dialog->Find<gui::Lamp>(gui::kPb1Lamp)), QColor(0x00, 0x80, 0x80));
        // On screen from left to right: PB1, PB0, PB2, each under its label.
        const char* order[] = {gui::kPb1Lamp, gui::kPb0Lamp, gui::kPb2Lamp};
        const char* labels[] = {gui::kPb1Label, gui::kPb0Label, gui::kPb2Label};
        for (int i = 0; i < 3; ++i) {
            const QRect lamp = dialog->Find<gui::Lamp>(order[i])->geometry();
            // Lamps are 17 by 17 at y 50, 50 pixels apart: x is 34, 84 and 134.
            QCOMPARE(lamp, QRect(34 + 50 * i, 50, 17, 17));
            QVERIFY(dialog->Find<QLabel>(labels[i])->geometry().bottom() < lamp.top());
        }
    }

    void checkBoxesRewriteValueAndDescription() {
        auto dialog = Shown<gui::PortDirectionDialog>(prompts_);
        QVERIFY(dialog);
        auto* list = dialog->Find<QTreeWidget>(gui::kBitList);
        QCOMPARE(RowShown(list, 3), QStringLiteral("bit3 0 輸入"));
        // Ticking bit 3 sets its value to 1 and changes its text; the checks become 1 << 3 = 8.
        QTest::mouseClick(list->viewport(), Qt::LeftButton, {}, CheckBoxOf(list, 3));
        QCOMPARE(RowShown(list, 3), QStringLiteral("bit3 1 輸出"));
        QCOMPARE(dialog->GetBitChecks(), 8);
        // The space bar ticks the current row, as in any list of boxes.
        list->setFocus();
        list->setCurrentItem(list->topLevelItem(7));
        // Bit 7 adds 128, giving 136. Unticking bit 3 then leaves 128.
        QTest::keyClick(list->viewport(), Qt::Key_Space);
        QCOMPARE(RowShown(list, 7), QStringLiteral("bit7 1 輸出"));
        QCOMPARE(dialog->GetBitChecks(), 136);
        QTest::mouseClick(list->viewport(), Qt::LeftButton, {}, CheckBoxOf(list, 3));
        QCOMPARE(RowShown(list, 3), QStringLiteral("bit3 0 輸入"));
        QCOMPARE(dialog->GetBitChecks(), 128);
        // A double click on a row edits nothing.
        QTest::mouseDClick(list->viewport(), Qt::LeftButton, {}, list->visualItemRect(list->topLevelItem(0)).center());
        QCOMPARE(RowShown(list, 0), QStringLiteral("bit0 0 輸入"));
    }

    void tabGoesFromThePortToTheRowsToTheButtons() {
        auto dialog = Shown<gui::PortOutputDialog>(prompts_);
        QVERIFY(dialog);
        // Six names for five stops: port list, bit list, then the three buttons, and back to the
        // port list.
        QCOMPARE(TabWalk(dialog->Find<QWidget>(gui::kBitsPortList), 6),
                 Walk({gui::kBitsPortList, gui::kBitList, gui::kParameterOkButton, gui::kParameterCancelButton,
                       gui::kParameterDeleteButton, gui::kBitsPortList}));
    }

    void bitChecksUseTheLowEightBits() {
        auto dialog = Shown<gui::PortOutputDialog>(prompts_);
        QVERIFY(dialog);
        auto* list = dialog->Find<QTreeWidget>(gui::kBitList);
        // 0x1FF is 511. Only the low eight bits are kept, so every row is ticked and the value
        // reads 255.
        dialog->SetBitChecks(0x1FF);
        QCOMPARE(dialog->GetBitChecks(), 255);
        QCOMPARE(RowShown(list, 0), QStringLiteral("bit0 1 高電平"));
        // 129 is 0x81: bits 0 and 7 high, bit 1 low.
        dialog->SetBitChecks(129);
        QCOMPARE(RowShown(list, 1), QStringLiteral("bit1 0 低電平"));
        QCOMPARE(RowShown(list, 7), QStringLiteral("bit7 1 高電平"));
        QCOMPARE(dialog->GetBitChecks(), 129);
    }

    void eachBarWritesTheLabelOfItsTag() {
        auto dialog = Shown<gui::ServoDialog>(prompts_);
        QVERIFY(dialog);
        QCOMPARE(TabWalk(dialog->Find<QWidget>(gui::kServoChannel1Bar), 10),
                 Walk({gui::kServoChannel1Bar, gui::kServoChannel2Bar, gui::kServoChannel3Bar, gui::kServoChannel4Bar,
                       gui::kServoChannel5Bar, gui::kServoSpeedBar, gui::kParameterOkButton,
                       gui::kParameterCancelButton, gui::kParameterDeleteButton, gui::kServoChannel1Bar}));
        // Every bar starts at 9. Channel c gets c presses of Down, so it reads 9 + c, and every
        // label after it still reads 9. After channel 3, the labels read 10, 11, 12, 9, 9. The
        // check over all five labels shows that each bar writes only its own label.
        for (int channel = 1; channel <= 5; ++channel) {
            auto* bar = dialog->Find<QScrollBar>(gui::kServoChannelBars[channel - 1]);
            QCOMPARE(bar->orientation(), Qt::Vertical);
            QCOMPARE(bar->value(), 9);
            bar->setFocus();
            for (int i = 0; i < channel; ++i) QTest::keyClick(bar, Qt::Key_Down);  // down is towards 18
            for (int other = 1; other <= 5; ++other) {
                const QString shown = dialog->Find<QLabel>(gui::kServoChannelValues[other - 1])->text();
                QCOMPARE(shown, QString::number(9 + (other <= channel ? other : 0)));
            }
        }
        auto* bar5 = dialog->Find<QScrollBar>(gui::kServoChannel5Bar);
        // Bar 5 still has focus from the loop and stands at 14; PageDown takes it to 18.
        QTest::keyClick(bar5, Qt::Key_PageDown);
        QCOMPARE(dialog->Find<QLabel>(gui::kServoChannel5Value)->text(), QStringLiteral("18"));
        auto* speed = dialog->Find<QScrollBar>(gui::kServoSpeedBar);
        // The speed bar starts at 1; one PageDown takes it to 4.
        QCOMPARE(dialog->Find<QLabel>(gui::kServoSpeedValue)->text(), QStringLiteral("1"));
        speed->setFocus();
        QTest::keyClick(speed, Qt::Key_PageDown);
        QCOMPARE(speed->value(), 4);
        QCOMPARE(dialog->Find<QLabel>(gui::kServoSpeedValue)->text(), QStringLiteral("4"));
        // The bottom of the speed bar, beside "快", is fast.
        QTest::keyClick(speed, Qt::Key_End);
        QCOMPARE(dialog->Find<QLabel>(gui::kServoSpeedValue)->text(), QStringLiteral("5"));
    }

private:
    // One Prompts object, shared by reference by every dialog the tests build.
    gui::Prompts prompts_;
};

VARNOKI_GUI_TEST_MAIN(PortDialogsTest)
#include "test_port_dialogs.moc"
