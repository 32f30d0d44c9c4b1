#include <QAction>
#include <QMenu>
#include <QScrollBar>
#include <QSignalSpy>
#include <QSplitter>
#include <QToolBox>
#include <QWheelEvent>

#include "core/chart/catalogue.h"
#include "core/chart/record.h"
#include "core/text/big5.h"
#include "gui/common/app_info.h"
#include "gui/simulate/simulator_window.h"
#include "main_window_fixture.h"
#include "qt_warnings.h"

using namespace varnoki;
using namespace varnoki::gui::testing;

namespace {

QPoint CentreOf(const chart::Chart& chart, chart::ObjectId id) { return chart.Flow().Find(id)->Rect().center(); }

}  // namespace

class MainWindowTest : public QObject {
    Q_OBJECT

private slots:
    void init() { varnoki::gui::testing::FailOnQtWarnings(); }

    void startsWithAnEmptyChartAndItsInsertionPointSelected() {
        auto window = ShowMainWindow();
        QVERIFY(window);
        QCOMPARE(window->windowTitle(), gui::kApplicationTitle);
        QVERIFY(Memo(*window).toPlainText().isEmpty());
        const chart::Chart& chart = window->Chart();
        QCOMPARE(chart.Elements().size(), std::size_t{3});
        QCOMPARE(chart.Flow().SelectedObject(), SpotRectangle(chart, 1));

        // The window's parts, by name, in their places.
        for (const char* name : {"Panel1", "dxNavBar1", "dxFlowChart1", "Splitter1", "Memo1"})
            QVERIFY2(Find<QWidget>(*window, name), name);
        for (int button = 1; button <= 10; ++button)
            QVERIFY(Find<QToolButton>(*window, qPrintable(QStringLiteral("SpeedButton%1").arg(button))));
        QCOMPARE(Find<QToolButton>(*window, "SpeedButton7")->geometry(), QRect(306, 2, 27, 27));
        auto* palette = Find<QToolBox>(*window, "dxNavBar1");
        QCOMPARE(palette->count(), 4);
        QCOMPARE(palette->itemText(0), QStringLiteral("執行模塊"));
        QCOMPARE(palette->itemText(3), QStringLiteral("程序模塊"));
        QCOMPARE(palette->currentIndex(), 0);
        QCOMPARE(Find<QToolButton>(*window, "dxNavBar1Item26")->text(), QStringLiteral("語音模塊"));
        QVERIFY(WidgetsNamed(*window, QStringLiteral("dxNavBar1Item7")).isEmpty());
    }

    void paletteClickInsertsOnlyAfterASelectedInsertionPoint() {
        auto window = ShowMainWindow();
        QVERIFY(window);
        chart::Chart& chart = window->Chart();

        ClickPalette(*window, 1);
        QCOMPARE(chart.Elements().size(), std::size_t{5});
        const chart::ObjectId block = chart.Blocks().at(0).object;
        QCOMPARE(chart.Flow().SelectedObject(), block);
        QCOMPARE(text::Big5ToUnicode(chart.Blocks().at(0).text), QStringLiteral("直行"));

        // The block is selected now: another click changes nothing.
        ClickPalette(*window, 5);
        QCOMPARE(chart.Elements().size(), std::size_t{5});

        // Select the insertion point above the block with the mouse, then insert before the block.
        ClickChartAt(*window, CentreOf(chart, SpotRectangle(chart, 1)));
        QCOMPARE(chart.Flow().SelectedObject(), SpotRectangle(chart, 1));
        ClickPalette(*window, 11);
        QCOMPARE(chart.Blocks().size(), std::size_t{2});
        QCOMPARE(chart.Blocks().at(0).shapeCode, 576 + 11);
        QCOMPARE(chart.Blocks().at(1).object, block);
    }

    void clicksOnTerminalsConnectionsAndFramesNeverSelectThem() {
        auto window = ShowMainWindow();
        QVERIFY(window);
        chart::Chart& chart = window->Chart();
        ClickPalette(*window, 2);
        const chart::ObjectId block = chart.Blocks().at(0).object;
        const auto& spot = ElementAt<chart::InsertionPoint>(chart, 1);
        const QRect frame = chart.Flow().Find(spot.frame)->Rect();
        const QRect rectangle = chart.Flow().Find(spot.rectangle)->Rect();

        const QPoint places[] = {
            CentreOf(chart, chart.StartShape()), CentreOf(chart, chart.EndShape()),
            QPoint(frame.left() + 5, frame.center().y()),                         // frame, beside the rectangle
            QPoint(rectangle.center().x(), (frame.top() + rectangle.top()) / 2),  // on the line, inside the frame
        };
        // A click always lets go of the old selection; a refused item then takes nothing.
        for (QPoint place : places) {
            QVERIFY(chart.Flow().Select(chart::SelectableItem{block}));
            ClickChartAt(*window, place);
            QCOMPARE(chart.Flow().SelectedObject(), chart::kNoObject);
        }
        ClickChartAt(*window, rectangle.center());
        QCOMPARE(chart.Flow().SelectedObject(), spot.rectangle);
    }

    void draggingABlockKeepsTheProgramOrder() {
        auto window = ShowMainWindow();
        QVERIFY(window);
        chart::Chart& chart = window->Chart();
        ClickPalette(*window, 1);
        ClickChartAt(*window, CentreOf(chart, SpotRectangle(chart, 3)));
        ClickPalette(*window, 14);
        const chart::ObjectId first = chart.Blocks().at(0).object;

        gui::ChartView& view = View(*window);
        const QPoint from = view.ToViewport(CentreOf(chart, first));
        QTest::mousePress(view.viewport(), Qt::LeftButton, Qt::NoModifier, from);
        QMouseEvent move(QEvent::MouseMove, from + QPoint(30, 6), view.viewport()->mapToGlobal(from + QPoint(30, 6)),
                         Qt::NoButton, Qt::LeftButton, Qt::NoModifier);
        QApplication::sendEvent(view.viewport(), &move);
        QTest::mouseRelease(view.viewport(), Qt::LeftButton, Qt::NoModifier, from + QPoint(30, 6));

        QCOMPARE(chart.Flow().Find(first)->left, 70 + 30);
        QCOMPARE(chart.Blocks().at(0).object, first);
        QCOMPARE(chart.Blocks().at(1).shapeCode, 576 + 14);

        // Dragged far above and left of the chart, it stops at the corner, where it can be reached.
        const QPoint at = view.ToViewport(CentreOf(chart, first));
        QTest::mousePress(view.viewport(), Qt::LeftButton, Qt::NoModifier, at);
        QMouseEvent away(QEvent::MouseMove, at - QPoint(400, 400), view.viewport()->mapToGlobal(at - QPoint(400, 400)),
                         Qt::NoButton, Qt::LeftButton, Qt::NoModifier);
        QApplication::sendEvent(view.viewport(), &away);
        QTest::mouseRelease(view.viewport(), Qt::LeftButton, Qt::NoModifier, at - QPoint(400, 400));
        QCOMPARE(chart.Flow().Find(first)->Rect().topLeft(), QPoint(0, 0));
    }

    void generateShowsTheNumberedProgram() {
        auto window = ShowMainWindow();
        QVERIFY(window);
        chart::Chart& chart = window->Chart();
        // Drive, label a, conditional jump to a if A<5, end.
        for (int kind : {1, 11, 13, 14}) chart.AppendBlock(kind);
        chart.LayoutChain();
        const auto blocks = chart.Blocks();
        chart.SetBlockRecord(blocks[1].object, chart::WriteRecord(11, {{"label", "a"}}));
        chart.SetBlockRecord(blocks[2].object, chart::WriteRecord(13, {{"condition", chart::EscapeValue("A<5")},
                                                                       {"label", chart::EscapeValue("a")}}));
        Memo(*window).setPlainText(QStringLiteral("old text"));

        ClickButton(*window, "SpeedButton7");
        QCOMPARE(Memo(*window).toPlainText(),
                 QStringLiteral("10 REM \"VARNOKI\"\n20 REM \"FDX\"\n40 REM \"IF A<5 THEN 30\"\n50 REM \"END\""));
        QVERIFY(window->Prompter().TakeShown().isEmpty());
    }

    void upAndDownStepOnlyOnWhatAPersonCanSee() {
        auto window = ShowMainWindow();
        QVERIFY(window);
        chart::Chart& chart = window->Chart();
        gui::ChartView& view = View(*window);
        view.setFocus();

        // A new chart: Down stays on the one insertion point, and a palette click still inserts.
        QTest::keyClick(&view, Qt::Key_Down);
        QCOMPARE(chart.Flow().SelectedObject(), SpotRectangle(chart, 1));
        ClickPalette(*window, 1);
        QCOMPARE(chart.BlockCount(), 1);

        // From the block: Down to the insertion point below, Up twice back to the top one.
        view.setFocus();
        const chart::ObjectId block = chart.Blocks().at(0).object;
        QCOMPARE(chart.Flow().SelectedObject(), block);
        QTest::keyClick(&view, Qt::Key_Down);
        QCOMPARE(chart.Flow().SelectedObject(), SpotRectangle(chart, 3));
        QTest::keyClick(&view, Qt::Key_Up);
        QCOMPARE(chart.Flow().SelectedObject(), block);
        QTest::keyClick(&view, Qt::Key_Up);
        QCOMPARE(chart.Flow().SelectedObject(), SpotRectangle(chart, 1));

        // In a long chart the selection walks into view.
        for (int i = 0; i < 30; ++i) chart.AppendBlock(5);
        chart.LayoutChain();
        for (int i = 0; i < 40; ++i) QTest::keyClick(&view, Qt::Key_Down);
        const QRect selected = chart.Flow().Find(chart.Flow().SelectedObject())->Rect();
        QVERIFY(view.viewport()->rect().contains(QRect(view.ToViewport(selected.topLeft()), selected.size())));
    }

    void appendingKeepsTheBlockAndTheNextInsertionPointInView() {
        auto window = ShowMainWindow();
        QVERIFY(window);
        chart::Chart& chart = window->Chart();
        gui::ChartView& view = View(*window);
        for (int i = 0; i < 25; ++i) {
            ClickPalette(*window, 5);
            ClickChartAt(*window, CentreOf(chart, chart.SpotRectangleAfter(chart.Flow().SelectedObject())));
        }
        QCOMPARE(chart.BlockCount(), 25);
        QVERIFY(view.verticalScrollBar()->value() > 0);
        const chart::ObjectId last = chart.Blocks().back().object;
        for (chart::ObjectId id : {last, chart.SpotRectangleAfter(last)}) {
            const QRect rect = chart.Flow().Find(id)->Rect();
            QVERIFY(view.viewport()->rect().contains(QRect(view.ToViewport(rect.topLeft()), rect.size())));
        }
        // The insertion point below the last block was clicked, so the next one appends.
        QCOMPARE(chart.Flow().SelectedObject(), chart.SpotRectangleAfter(last));
    }

    void aWheelNotchScrollsAboutThreeBlockRows() {
        auto window = ShowMainWindow();
        QVERIFY(window);
        for (int i = 0; i < 30; ++i) window->Chart().AppendBlock(5);
        window->Chart().LayoutChain();
        gui::ChartView& view = View(*window);
        QWheelEvent notch(QPointF(50, 50), view.viewport()->mapToGlobal(QPointF(50, 50)), QPoint(), QPoint(0, -120),
                          Qt::NoButton, Qt::NoModifier, Qt::NoScrollPhase, false);
        QApplication::sendEvent(view.viewport(), &notch);
        const int moved = view.verticalScrollBar()->value();
        QVERIFY2(moved >= 80 && moved <= 120, qPrintable(QString::number(moved)));
    }

    void aPaletteClickWithNothingToInsertAfterSaysWhy() {
        auto window = ShowMainWindow();
        QVERIFY(window);
        ClickPalette(*window, 1);
        QVERIFY(StatusLine(*window).isEmpty());
        ClickPalette(*window, 2);  // the new block is selected, not an insertion point
        QCOMPARE(window->Chart().BlockCount(), 1);
        QCOMPARE(StatusLine(*window), QStringLiteral("請先點擊方塊之間的小長方形，再點擊模塊"));
    }

    void aBlocksWholeTextIsItsTooltip() {
        auto window = ShowMainWindow();
        QVERIFY(window);
        chart::Chart& chart = window->Chart();
        ClickPalette(*window, 1);
        const chart::ObjectId block = chart.Blocks().at(0).object;
        chart.SetBlockText(block, text::Big5("標號:a_very_long_label_name"));
        gui::ChartView& view = View(*window);
        // Its whole text first, then what the block does.
        QCOMPARE(view.ToolTipAt(view.ToViewport(CentreOf(chart, block))),
                 QStringLiteral("標號:a_very_long_label_name\nFDX"));
        QVERIFY(view.ToolTipAt(view.ToViewport(CentreOf(chart, chart.StartShape()))).isEmpty());
    }

    void aBrokenRecordStopsGenerateAndLeavesThePane() {
        auto window = ShowMainWindow();
        QVERIFY(window);
        chart::Chart& chart = window->Chart();
        chart.SetBlockRecord(chart.AppendBlock(11), "<CtrlNode type=\"11\"><label>a<b</label></CtrlNode>");
        Memo(*window).setPlainText(QStringLiteral("kept"));
        ClickButton(*window, "SpeedButton7");
        QCOMPARE(Memo(*window).toPlainText(), QStringLiteral("kept"));
        const QStringList shown = window->Prompter().TakeShown();
        QCOMPARE(shown.size(), 1);
        QVERIFY2(shown.first().contains(QStringLiteral("標號")), qPrintable(shown.first()));
    }
    // Every command with a key answers it, whatever the desktop's theme says. The offscreen platform
    // and an X server with no desktop named both give Save As no standard key of its own.
    void everyCommandAnswersItsKeys() {
        auto window = ShowMainWindow();
        QVERIFY(window);
        ClickPalette(*window, 1);  // something to undo
        const struct {
            Qt::Key key;
            Qt::KeyboardModifiers modifiers;
            const char* command;  // a toolbar button or an action, by name
        } keys[] = {
            {Qt::Key_N, Qt::ControlModifier, "SpeedButton1"},
            {Qt::Key_O, Qt::ControlModifier, "SpeedButton2"},
            {Qt::Key_S, Qt::ControlModifier, "SpeedButton3"},
            {Qt::Key_S, Qt::ControlModifier | Qt::ShiftModifier, "SpeedButton4"},
            {Qt::Key_F5, Qt::NoModifier, "SpeedButton7"},
            {Qt::Key_Z, Qt::ControlModifier, "ActionUndo"},
            {Qt::Key_Y, Qt::ControlModifier, "ActionRedo"},
            {Qt::Key_Z, Qt::ControlModifier, "ActionUndo"},
            {Qt::Key_Z, Qt::ControlModifier | Qt::ShiftModifier, "ActionRedo"},
            {Qt::Key_X, Qt::ControlModifier, "ActionCut"},
            {Qt::Key_C, Qt::ControlModifier, "ActionCopy"},
            {Qt::Key_V, Qt::ControlModifier, "ActionPaste"},
            {Qt::Key_Delete, Qt::NoModifier, "ActionDelete"},
            {Qt::Key_Plus, Qt::ControlModifier, "ActionZoomIn"},
            {Qt::Key_Equal, Qt::ControlModifier, "ActionZoomIn"},
            {Qt::Key_Minus, Qt::ControlModifier, "ActionZoomOut"},
            {Qt::Key_0, Qt::ControlModifier, "ActionZoomReset"},
            {Qt::Key_E, Qt::ControlModifier, "ActionExport"},
            {Qt::Key_P, Qt::ControlModifier, "ActionPrint"},
            {Qt::Key_F9, Qt::NoModifier, "SimulateButton"},  // last: its window takes the keyboard
        };
        for (const auto& [key, modifiers, command] : keys) {
            const QString what = QKeySequence(key | modifiers).toString() + QLatin1String(" -> ") + command;
            QObject* target = window->findChild<QObject*>(QLatin1String(command));
            QVERIFY2(target, qPrintable(what));
            auto* action = qobject_cast<QAction*>(target);
            auto* button = qobject_cast<QToolButton*>(target);
            QVERIFY2(action || button, qPrintable(what));
            const auto spy = action ? std::make_unique<QSignalSpy>(action, &QAction::triggered)
                                    : std::make_unique<QSignalSpy>(button, &QToolButton::clicked);
            KeyOnChart(*window, key, modifiers);
            QVERIFY2(spy->count() == 1, qPrintable(what));
        }
    }

    // A window too narrow for the toolbar hides the buttons that do not fit behind "»", whose menu
    // does what the buttons do; widened again, every button is back in its place.
    void aNarrowWindowListsTheButtonsItHasNoRoomForBehindTheOverflowButton() {
        auto window = ShowMainWindow();
        QVERIFY(window);
        auto* overflow = Find<QToolButton>(*window, "OverflowButton");
        QVERIFY(overflow);
        auto* simulate = Find<QToolButton>(*window, "SimulateButton");
        auto* undo = Find<QToolButton>(*window, "UndoButton");
        auto* about = Find<QToolButton>(*window, "SpeedButton8");
        // Generate would fit the width, but not beside "»".
        auto* generate = Find<QToolButton>(*window, "SpeedButton7");

        window->resize(generate->geometry().right() + 10, window->height());
        QTRY_VERIFY(overflow->isVisible());
        QVERIFY(about->isVisible());
        QVERIFY(!generate->isVisible());
        QVERIFY(!simulate->isVisible());
        QVERIFY(!undo->isVisible());
        QVERIFY(overflow->geometry().right() < window->width());
        for (QToolButton* button : window->findChildren<QToolButton*>()) {
            if (button->parentWidget() == overflow->parentWidget() && button->isVisible() && button != overflow)
                QVERIFY2(!button->geometry().intersects(overflow->geometry()), qPrintable(button->objectName()));
        }

        QMenu* menu = overflow->menu();
        emit menu->aboutToShow();
        QStringList entries;
        for (QAction* action : menu->actions()) entries << action->text();
        QVERIFY2(entries.contains(QStringLiteral("模擬運行 (F9)")), qPrintable(entries.join(u',')));
        QVERIFY(entries.contains(generate->toolTip()));
        QVERIFY(!entries.contains(about->toolTip()));
        // Undo lends its own action, so the entry is disabled as long as there is nothing to undo.
        QAction* undoEntry = menu->actions().at(entries.indexOf(undo->defaultAction()->text()));
        QCOMPARE(undoEntry, undo->defaultAction());
        QVERIFY(!undoEntry->isEnabled());
        menu->actions().at(entries.indexOf(QStringLiteral("模擬運行 (F9)")))->trigger();
        QTRY_VERIFY(window->Simulate().isVisible());
        window->Simulate().close();

        window->resize(900, window->height());
        QTRY_VERIFY(!overflow->isVisible());
        QVERIFY(simulate->isVisible());
        QVERIFY(undo->isVisible());
    }
};

VARNOKI_GUI_TEST_MAIN(MainWindowTest)
#include "test_main_window.moc"
