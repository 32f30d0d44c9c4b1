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
    const QImage image = lamp->grab().toImage();
    // Below the highlight, inside the bulb.
    return image.pixelColor(image.width() / 2, image.height() * 3 / 4);
}

// The names Tab visits from `first`, `count` of them.
QString TabWalk(QWidget* first, int count) {
    first->setFocus();
    QStringList walked;
    for (int i = 0; i < count; ++i) {
        walked << QApplication::focusWidget()->objectName();
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
    }
    return walked.join(QLatin1Char(' '));
}

QString RowShown(QTreeWidget* list, int bit) {
    const QTreeWidgetItem* row = list->topLevelItem(bit);
    return row->text(0) + " " + row->text(1) + " " + row->text(2);
}

// Where a person clicks to tick a row's box: the check indicator the style draws for it.
QPoint CheckBoxOf(QTreeWidget* list, int bit) {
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
    void init() { varnoki::gui::testing::FailOnQtWarnings(); }

    void lampsAndLabelsToggleByClick() {
        auto dialog = Shown<gui::LedDialog>(prompts_);
        QVERIFY(dialog);
        dialog->SetLedBits(5);
        auto* pb0 = dialog->Find<gui::Lamp>("JvLED1");
        auto* pb1 = dialog->Find<gui::Lamp>("JvLED2");
        QVERIFY(!pb0->IsLit() && pb1->IsLit() && !dialog->Find<gui::Lamp>("JvLED3")->IsLit());
        QTest::mouseClick(dialog->Find<QLabel>("Label1"), Qt::LeftButton);  // "PB0"
        QVERIFY(pb0->IsLit());
        QCOMPARE(dialog->GetLedBits(), 4);
        QTest::mouseClick(pb1, Qt::LeftButton);
        QCOMPARE(dialog->GetLedBits(), 6);
        QTest::mouseClick(dialog->Find<QLabel>("Label3"), Qt::LeftButton);
        QTest::mouseClick(dialog->Find<gui::Lamp>("JvLED3"), Qt::LeftButton);
        QCOMPARE(dialog->GetLedBits(), 6);
        // A press that leaves the label before it is let go is no click.
        QTest::mousePress(dialog->Find<QLabel>("Label2"), Qt::LeftButton);
        QTest::mouseRelease(dialog->Find<QLabel>("Label2"), Qt::LeftButton, {}, QPoint(-20, -20));
        QCOMPARE(dialog->GetLedBits(), 6);
    }

    // Tab walks the lamps in their order on screen; the space bar toggles the one in focus.
    void lampsByKeyboard() {
        auto dialog = Shown<gui::LedDialog>(prompts_);
        QVERIFY(dialog);
        QCOMPARE(TabWalk(dialog->Find<QWidget>("JvLED2"), 7),
                 QStringLiteral("JvLED2 JvLED1 JvLED3 Button1 Button2 Button3 JvLED2"));
        dialog->SetLedBits(7);
        QCOMPARE(QApplication::focusWidget()->objectName(), QStringLiteral("JvLED1"));  // PB0
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Space);
        QCOMPARE(dialog->GetLedBits(), 6);
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Space);
        QCOMPARE(dialog->GetLedBits(), 7);
    }

    void lampsAreLimeWhenLitAndTealWhenDark() {
        auto dialog = Shown<gui::LedDialog>(prompts_);
        QVERIFY(dialog);
        dialog->SetLedBits(2);
        QCOMPARE(Middle(dialog->Find<gui::Lamp>("JvLED1")), QColor(0x00, 0xFF, 0x00));
        QCOMPARE(Middle(dialog->Find<gui::Lamp>("JvLED2")), QColor(0x00, 0x80, 0x80));
        // On screen from left to right: PB1, PB0, PB2, each under its label.
        const char* order[] = {"JvLED2", "JvLED1", "JvLED3"};
        const char* labels[] = {"Label2", "Label1", "Label3"};
        for (int i = 0; i < 3; ++i) {
            const QRect lamp = dialog->Find<gui::Lamp>(order[i])->geometry();
            QCOMPARE(lamp, QRect(34 + 50 * i, 50, 17, 17));
            QVERIFY(dialog->Find<QLabel>(labels[i])->geometry().bottom() < lamp.top());
        }
    }

    void checkBoxesRewriteValueAndDescription() {
        auto dialog = Shown<gui::PortDirectionDialog>(prompts_);
        QVERIFY(dialog);
        auto* list = dialog->Find<QTreeWidget>("ListView1");
        QCOMPARE(RowShown(list, 3), QStringLiteral("bit3 0 輸入"));
        QTest::mouseClick(list->viewport(), Qt::LeftButton, {}, CheckBoxOf(list, 3));
        QCOMPARE(RowShown(list, 3), QStringLiteral("bit3 1 輸出"));
        QCOMPARE(dialog->GetBitChecks(), 8);
        // The space bar ticks the current row, as in any list of boxes.
        list->setFocus();
        list->setCurrentItem(list->topLevelItem(7));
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
        QCOMPARE(TabWalk(dialog->Find<QWidget>("ComboBox1"), 6),
                 QStringLiteral("ComboBox1 ListView1 Button1 Button2 Button3 ComboBox1"));
    }

    void bitChecksUseTheLowEightBits() {
        auto dialog = Shown<gui::PortOutputDialog>(prompts_);
        QVERIFY(dialog);
        auto* list = dialog->Find<QTreeWidget>("ListView1");
        dialog->SetBitChecks(0x1FF);
        QCOMPARE(dialog->GetBitChecks(), 255);
        QCOMPARE(RowShown(list, 0), QStringLiteral("bit0 1 高電平"));
        dialog->SetBitChecks(129);
        QCOMPARE(RowShown(list, 1), QStringLiteral("bit1 0 低電平"));
        QCOMPARE(RowShown(list, 7), QStringLiteral("bit7 1 高電平"));
        QCOMPARE(dialog->GetBitChecks(), 129);
    }

    void eachBarWritesTheLabelOfItsTag() {
        auto dialog = Shown<gui::ServoDialog>(prompts_);
        QVERIFY(dialog);
        QCOMPARE(TabWalk(dialog->Find<QWidget>("ScrollBar1"), 10),
                 QStringLiteral("ScrollBar1 ScrollBar2 ScrollBar3 ScrollBar4 ScrollBar5 ScrollBarSpeed Button1 Button2 "
                                "Button3 ScrollBar1"));
        for (int channel = 1; channel <= 5; ++channel) {
            auto* bar = dialog->Find<QScrollBar>(qPrintable(QStringLiteral("ScrollBar%1").arg(channel)));
            QCOMPARE(bar->orientation(), Qt::Vertical);
            QCOMPARE(bar->value(), 9);
            bar->setFocus();
            for (int i = 0; i < channel; ++i) QTest::keyClick(bar, Qt::Key_Down);  // down is towards 18
            for (int other = 1; other <= 5; ++other) {
                const QString shown = dialog->Find<QLabel>(qPrintable(QStringLiteral("LabelVal%1").arg(other)))->text();
                QCOMPARE(shown, QString::number(9 + (other <= channel ? other : 0)));
            }
        }
        auto* bar5 = dialog->Find<QScrollBar>("ScrollBar5");
        QTest::keyClick(bar5, Qt::Key_PageDown);
        QCOMPARE(dialog->Find<QLabel>("LabelVal5")->text(), QStringLiteral("18"));
        auto* speed = dialog->Find<QScrollBar>("ScrollBarSpeed");
        QCOMPARE(dialog->Find<QLabel>("LabelSpdVal")->text(), QStringLiteral("1"));
        speed->setFocus();
        QTest::keyClick(speed, Qt::Key_PageDown);
        QCOMPARE(speed->value(), 4);
        QCOMPARE(dialog->Find<QLabel>("LabelSpdVal")->text(), QStringLiteral("4"));
        // The bottom of the speed bar, beside "快", is fast.
        QTest::keyClick(speed, Qt::Key_End);
        QCOMPARE(dialog->Find<QLabel>("LabelSpdVal")->text(), QStringLiteral("5"));
    }

private:
    gui::Prompts prompts_;
};

VARNOKI_GUI_TEST_MAIN(PortDialogsTest)
#include "test_port_dialogs.moc"
