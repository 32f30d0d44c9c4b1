/*
 * Qt Test cases for the editor's main window. They cover its named parts and layout at start,
 * palette insertion only after a selected insertion point, mouse selection and dragging on the
 * chart, generating the numbered program into the text pane, and keyboard stepping and scrolling.
 * They also cover tooltips, the shortcut of every command, every button and menu entry reaching
 * its command, and the toolbar's overflow menu. Each test builds a fresh window with
 * ShowMainWindow, works on window->Chart() and finds widgets by object name through Find. The
 * palette inserts only after a selected insertion point, so many tests select one before
 * ClickPalette, and blocks appended straight to the chart need LayoutChain before their rectangles
 * are read.
 */
#include <QAction>
#include <QApplication>
#include <QMenu>
#include <QScrollBar>
#include <QSignalSpy>
#include <QSplitter>
#include <QTimer>
#include <QToolBox>
#include <QWheelEvent>
#include <algorithm>

#include "core/chart/catalogue.h"
#include "core/chart/record.h"
#include "core/text/big5.h"
#include "gui/common/app_info.h"
#include "gui/help/help_window.h"
#include "gui/simulate/simulator_window.h"
#include "main_window_fixture.h"
#include "qt_warnings.h"

using namespace varnoki;
using namespace varnoki::gui::testing;

namespace {

// Centre of an object's rectangle in chart coordinates; Find is dereferenced, so id must exist in
// the flow. ClickChartAt takes the point as it is, while events sent straight to the viewport go
// through view.ToViewport first.
QPoint CentreOf(const chart::Chart& chart, chart::ObjectId id) { return chart.Flow().Find(id)->Rect().center(); }

// The About box waits for its OK: it is closed as soon as it shows.
void CloseModalBoxSoon() {
    // A command that opens a modal box blocks in the box's own event loop; this timer fires inside
    // that loop after 100 ms and closes the active modal widget, so trigger() returns. If no modal
    // widget is open by then, it does nothing.
    QTimer::singleShot(100, [] {
        if (QWidget* box = QApplication::activeModalWidget()) box->close();
    });
}

}  // namespace

// Each private slot is one test case with its own window.
class MainWindowTest : public QObject {
    Q_OBJECT

private slots:
    // Runs before each test, so any Qt warning during a test fails it.
    void init() { varnoki::gui::testing::FailOnQtWarnings(); }

    void startsWithAnEmptyChartAndItsInsertionPointSelected() {
        auto window = ShowMainWindow();
        QVERIFY(window);
        QCOMPARE(window->windowTitle(), gui::kApplicationTitle);
        QVERIFY(Memo(*window).toPlainText().isEmpty());
        const chart::Chart& chart = window->Chart();
        // Elements alternate with insertion points: an empty chart has three, with its insertion
        // point at index 1 selected, and each block adds itself and one more insertion point.
        QCOMPARE(chart.Elements().size(), std::size_t{3});
        QCOMPARE(chart.Flow().SelectedObject(), SpotRectangle(chart, 1));

        // The window's parts, by name, in their places.
        for (const char* name : {kToolbar, kPalette, kChartView, kChartSplitter, kProgramText})
            QVERIFY2(Find<QWidget>(*window, name), name);
        for (const char* button :
             {kNewChartButton, kOpenChartButton, kSaveChartButton, kSaveChartAsButton, kCloseButton, kAboutButton,
              kGenerateButton, kDownloadButton, kLoadTextButton, kSaveTextButton})
            QVERIFY2(Find<QToolButton>(*window, button), button);
        // Pins the Generate button's exact place and size on the toolbar, so a change to the
        // toolbar's order or spacing shows up here.
        QCOMPARE(Find<QToolButton>(*window, kGenerateButton)->geometry(), QRect(306, 2, 27, 27));
        auto* palette = Find<QToolBox>(*window, kPalette);
        // Four palette groups, the first of them open, with the first and last captions checked.
        QCOMPARE(palette->count(), 4);
        QCOMPARE(palette->itemText(0), QStringLiteral("執行模塊"));
        QCOMPARE(palette->itemText(3), QStringLiteral("程序模塊"));
        QCOMPARE(palette->currentIndex(), 0);
        QCOMPARE(Find<QToolButton>(*window, (kPaletteItemPrefix + QByteArray("26")).constData())->text(),
                 QStringLiteral("語音模塊"));
        // No widget of any kind carries the palette name for kind 7.
        QVERIFY(WidgetsNamed(*window, QLatin1String(kPaletteItemPrefix) + QLatin1Char('7')).isEmpty());
    }

    void paletteClickInsertsOnlyAfterASelectedInsertionPoint() {
        auto window = ShowMainWindow();
        QVERIFY(window);
        chart::Chart& chart = window->Chart();

        ClickPalette(*window, chart::Kind::Drive);
        // One block adds itself and a new insertion point, taking the elements from 3 to 5.
        QCOMPARE(chart.Elements().size(), std::size_t{5});
        const chart::ObjectId block = chart.Blocks().at(0).object;
        // The new block is selected, not the insertion point, which is why the next palette click
        // inserts nothing.
        QCOMPARE(chart.Flow().SelectedObject(), block);
        QCOMPARE(text::Big5ToUnicode(text::Big5View(chart.Blocks().at(0).text)), QStringLiteral("直行"));

        // The block is selected now: another click changes nothing.
        ClickPalette(*window, chart::Kind::Delay);
        QCOMPARE(chart.Elements().size(), std::size_t{5});

        // Select the insertion point above the block with the mouse, then insert before the block.
        ClickChartAt(*window, CentreOf(chart, SpotRectangle(chart, 1)));
        QCOMPARE(chart.Flow().SelectedObject(), SpotRectangle(chart, 1));
        ClickPalette(*window, chart::Kind::Label);
        // The label went in before the first block, so it is now first and the earlier block
        // second.
        QCOMPARE(chart.Blocks().size(), std::size_t{2});
        QCOMPARE(chart.Blocks().at(0).shapeCode, 576 + 11);
        QCOMPARE(chart.Blocks().at(1).object, block);
    }

    void clicksOnTerminalsConnectionsAndFramesNeverSelectThem() {
        auto window = ShowMainWindow();
        QVERIFY(window);
        chart::Chart& chart = window->Chart();
        ClickPalette(*window, chart::Kind::Turn);
        const chart::ObjectId block = chart.Blocks().at(0).object;
        const auto& spot = ElementAt<chart::InsertionPoint>(chart, 1);
        const QRect frame = chart.Flow().Find(spot.frame)->Rect();
        const QRect rectangle = chart.Flow().Find(spot.rectangle)->Rect();

        // Every place here lies on something that refuses selection: the start shape, the end
        // shape, the insertion point's frame beside its rectangle, and the connecting line between
        // the frame's top and the rectangle's top.
        const QPoint places[] = {
            CentreOf(chart, chart.StartShape()), CentreOf(chart, chart.EndShape()),
            QPoint(frame.left() + 5, frame.center().y()),                         // frame, beside the rectangle
            QPoint(rectangle.center().x(), (frame.top() + rectangle.top()) / 2),  // on the line, inside the frame
        };
        // A click always lets go of the old selection; a refused item then takes nothing.
        for (QPoint place : places) {
            // The block is selected again before each click, so every click starts with a
            // selection to let go of.
            QVERIFY(chart.Flow().Select(chart::SelectableItem{block}));
            ClickChartAt(*window, place);
            QCOMPARE(chart.Flow().SelectedObject(), chart::kNoObject);
        }
        // Only the insertion point's rectangle itself takes the selection.
        ClickChartAt(*window, rectangle.center());
        QCOMPARE(chart.Flow().SelectedObject(), spot.rectangle);
    }

    void draggingABlockKeepsTheProgramOrder() {
        auto window = ShowMainWindow();
        QVERIFY(window);
        chart::Chart& chart = window->Chart();
        ClickPalette(*window, chart::Kind::Drive);
        // SpotRectangle(chart, 3) is the insertion point below the Drive block, so End is inserted
        // after it.
        ClickChartAt(*window, CentreOf(chart, SpotRectangle(chart, 3)));
        ClickPalette(*window, chart::Kind::End);
        const chart::ObjectId first = chart.Blocks().at(0).object;

        gui::ChartView& view = View(*window);
        const QPoint from = view.ToViewport(CentreOf(chart, first));
        QTest::mousePress(view.viewport(), Qt::LeftButton, Qt::NoModifier, from);
        // The move is built by hand so that it carries the held left button in its buttons()
        // state, as a real drag does.
        QMouseEvent move(QEvent::MouseMove, from + QPoint(30, 6), view.viewport()->mapToGlobal(from + QPoint(30, 6)),
                         Qt::NoButton, Qt::LeftButton, Qt::NoModifier);
        QApplication::sendEvent(view.viewport(), &move);
        QTest::mouseRelease(view.viewport(), Qt::LeftButton, Qt::NoModifier, from + QPoint(30, 6));

        // The block's left moves by exactly the drag's 30 pixels, from 70 to 100; the 6-pixel
        // vertical part is not checked here.
        QCOMPARE(chart.Flow().Find(first)->left, 70 + 30);
        // Moving the block does not reorder the program: the dragged block is still first and End
        // still second.
        QCOMPARE(chart.Blocks().at(0).object, first);
        QCOMPARE(chart.Blocks().at(1).shapeCode, 576 + 14);

        // Dragged far above and left of the chart, it stops at the corner, where it can be reached.
        const QPoint at = view.ToViewport(CentreOf(chart, first));
        QTest::mousePress(view.viewport(), Qt::LeftButton, Qt::NoModifier, at);
        // A drag 400 pixels up and left, far past the chart's top-left corner.
        QMouseEvent away(QEvent::MouseMove, at - QPoint(400, 400), view.viewport()->mapToGlobal(at - QPoint(400, 400)),
                         Qt::NoButton, Qt::LeftButton, Qt::NoModifier);
        QApplication::sendEvent(view.viewport(), &away);
        QTest::mouseRelease(view.viewport(), Qt::LeftButton, Qt::NoModifier, at - QPoint(400, 400));
        // The block is clamped at (0, 0) rather than being left at negative coordinates.
        QCOMPARE(chart.Flow().Find(first)->Rect().topLeft(), QPoint(0, 0));
    }

    void generateShowsTheNumberedProgram() {
        auto window = ShowMainWindow();
        QVERIFY(window);
        chart::Chart& chart = window->Chart();
        // Drive, label a, conditional jump to a if A<5, end.
        for (chart::Kind kind :
             {chart::Kind::Drive, chart::Kind::Label, chart::Kind::ConditionalJump, chart::Kind::End})
            chart.AppendBlock(kind);
        // Blocks appended straight to the chart have no rectangles until LayoutChain places them.
        chart.LayoutChain();
        const auto blocks = chart.Blocks();
        chart.SetBlockRecord(blocks[1].object, chart::WriteRecord(chart::Kind::Label, {{"label", "a"}}));
        // The condition holds '<', so values go through EscapeValue before being written into the
        // record.
        chart.SetBlockRecord(blocks[2].object,
                             chart::WriteRecord(chart::Kind::ConditionalJump, {{"condition", chart::EscapeValue("A<5")},
                                                                               {"label", chart::EscapeValue("a")}}));
        // Text is set beforehand, so the check below shows that Generate replaces the pane rather
        // than adding to it.
        Memo(*window).setPlainText(QStringLiteral("old text"));

        ClickButton(*window, kGenerateButton);
        // Lines are numbered in steps of ten: the label takes number 30 but prints no line, and
        // the conditional jump names 30 as its target.
        QCOMPARE(Memo(*window).toPlainText(),
                 QStringLiteral("10 REM \"VARNOKI\"\n20 REM \"FDX\"\n40 REM \"IF A<5 THEN 30\"\n50 REM \"END\""));
        // A good chart raises no prompt.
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
        ClickPalette(*window, chart::Kind::Drive);
        QCOMPARE(chart.BlockCount(), 1);

        // From the block: Down to the insertion point below, Up twice back to the top one.
        view.setFocus();
        const chart::ObjectId block = chart.Blocks().at(0).object;
        QCOMPARE(chart.Flow().SelectedObject(), block);
        QTest::keyClick(&view, Qt::Key_Down);
        // SpotRectangle(chart, 3) is the insertion point below the single block.
        QCOMPARE(chart.Flow().SelectedObject(), SpotRectangle(chart, 3));
        QTest::keyClick(&view, Qt::Key_Up);
        QCOMPARE(chart.Flow().SelectedObject(), block);
        QTest::keyClick(&view, Qt::Key_Up);
        QCOMPARE(chart.Flow().SelectedObject(), SpotRectangle(chart, 1));

        // In a long chart the selection walks into view.
        for (int i = 0; i < 30; ++i) chart.AppendBlock(chart::Kind::Delay);
        chart.LayoutChain();
        for (int i = 0; i < 40; ++i) QTest::keyClick(&view, Qt::Key_Down);
        const QRect selected = chart.Flow().Find(chart.Flow().SelectedObject())->Rect();
        // The selected rectangle, mapped to viewport coordinates, must lie wholly inside the
        // viewport, so the view must have scrolled to follow the selection.
        QVERIFY(view.viewport()->rect().contains(QRect(view.ToViewport(selected.topLeft()), selected.size())));
    }

    void appendingKeepsTheBlockAndTheNextInsertionPointInView() {
        auto window = ShowMainWindow();
        QVERIFY(window);
        chart::Chart& chart = window->Chart();
        gui::ChartView& view = View(*window);
        for (int i = 0; i < 25; ++i) {
            ClickPalette(*window, chart::Kind::Delay);
            // Clicking the insertion point after the newly selected block makes the next palette
            // click append at the end.
            ClickChartAt(*window, CentreOf(chart, chart.SpotRectangleAfter(chart.Flow().SelectedObject())));
        }
        QCOMPARE(chart.BlockCount(), 25);
        // Twenty-five blocks push the end below the first screen, so the view must have scrolled.
        QVERIFY(view.verticalScrollBar()->value() > 0);
        const chart::ObjectId last = chart.Blocks().back().object;
        // Both the last block and the insertion point below it must be wholly visible.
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
        for (int i = 0; i < 30; ++i) window->Chart().AppendBlock(chart::Kind::Delay);
        window->Chart().LayoutChain();
        gui::ChartView& view = View(*window);
        // An angle delta of -120 is one wheel notch toward the user, as Qt counts wheel turns in
        // eighths of a degree.
        QWheelEvent notch(QPointF(50, 50), view.viewport()->mapToGlobal(QPointF(50, 50)), QPoint(), QPoint(0, -120),
                          Qt::NoButton, Qt::NoModifier, Qt::NoScrollPhase, false);
        QApplication::sendEvent(view.viewport(), &notch);
        const int moved = view.verticalScrollBar()->value();
        // A range rather than one value, so small changes in row height do not break the check;
        // the amount scrolled is printed when it fails.
        QVERIFY2(moved >= 80 && moved <= 120, qPrintable(QString::number(moved)));
    }

    void aPaletteClickWithNothingToInsertAfterSaysWhy() {
        auto window = ShowMainWindow();
        QVERIFY(window);
        ClickPalette(*window, chart::Kind::Drive);
        // A successful insertion leaves the status line empty.
        QVERIFY(StatusLine(*window).isEmpty());
        ClickPalette(*window, chart::Kind::Turn);  // the new block is selected, not an insertion point
        QCOMPARE(window->Chart().BlockCount(), 1);
        // The second click inserts nothing and shows this message on the status line instead.
        QCOMPARE(StatusLine(*window), QStringLiteral("請先點擊方塊之間的小長方形，再點擊模塊"));
    }

    void aBlocksWholeTextIsItsTooltip() {
        auto window = ShowMainWindow();
        QVERIFY(window);
        chart::Chart& chart = window->Chart();
        ClickPalette(*window, chart::Kind::Drive);
        const chart::ObjectId block = chart.Blocks().at(0).object;
        chart.SetBlockText(block, text::Big5("標號:a_very_long_label_name").bytes());
        gui::ChartView& view = View(*window);
        // Its whole text first, then what the block does.
        QCOMPARE(view.ToolTipAt(view.ToViewport(CentreOf(chart, block))),
                 QStringLiteral("標號:a_very_long_label_name\nFDX"));
        // The start shape has no tooltip.
        QVERIFY(view.ToolTipAt(view.ToViewport(CentreOf(chart, chart.StartShape()))).isEmpty());
    }

    void aBrokenRecordStopsGenerateAndLeavesThePane() {
        auto window = ShowMainWindow();
        QVERIFY(window);
        chart::Chart& chart = window->Chart();
        // The label value holds a bare '<', so the record cannot be read as XML, unlike the
        // escaped values in generateShowsTheNumberedProgram.
        chart.SetBlockRecord(chart.AppendBlock(chart::Kind::Label),
                             "<CtrlNode type=\"11\"><label>a<b</label></CtrlNode>");
        Memo(*window).setPlainText(QStringLiteral("kept"));
        ClickButton(*window, kGenerateButton);
        // Generation stops before touching the pane, which keeps its earlier text.
        QCOMPARE(Memo(*window).toPlainText(), QStringLiteral("kept"));
        const QStringList shown = window->Prompter().TakeShown();
        QCOMPARE(shown.size(), 1);
        // Exactly one message is shown, and it names the block's caption.
        QVERIFY2(shown.first().contains(QStringLiteral("標號")), qPrintable(shown.first()));
    }
    // Every command with a key answers it, whatever the desktop's theme says. The offscreen platform
    // and an X server with no desktop named both give Save As no standard key of its own.
    void everyCommandAnswersItsKeys() {
        auto window = ShowMainWindow();
        QVERIFY(window);
        ClickPalette(*window, chart::Kind::Drive);  // something to undo
        // Ctrl+Z and Ctrl+Y alternate so that each Undo and Redo has something to act on;
        // Ctrl+Shift+Z is checked as a second key for Redo.
        const struct {
            Qt::Key key;
            Qt::KeyboardModifiers modifiers;
            gui::Command command;
        } keys[] = {
            {Qt::Key_N, Qt::ControlModifier, gui::Command::NewChart},
            {Qt::Key_O, Qt::ControlModifier, gui::Command::OpenChart},
            {Qt::Key_S, Qt::ControlModifier, gui::Command::SaveChart},
            {Qt::Key_S, Qt::ControlModifier | Qt::ShiftModifier, gui::Command::SaveChartAs},
            {Qt::Key_F5, Qt::NoModifier, gui::Command::Generate},
            {Qt::Key_Z, Qt::ControlModifier, gui::Command::Undo},
            {Qt::Key_Y, Qt::ControlModifier, gui::Command::Redo},
            {Qt::Key_Z, Qt::ControlModifier, gui::Command::Undo},
            {Qt::Key_Z, Qt::ControlModifier | Qt::ShiftModifier, gui::Command::Redo},
            {Qt::Key_X, Qt::ControlModifier, gui::Command::Cut},
            {Qt::Key_C, Qt::ControlModifier, gui::Command::Copy},
            {Qt::Key_V, Qt::ControlModifier, gui::Command::Paste},
            {Qt::Key_Delete, Qt::NoModifier, gui::Command::Delete},
            {Qt::Key_Plus, Qt::ControlModifier, gui::Command::ZoomIn},
            {Qt::Key_Equal, Qt::ControlModifier, gui::Command::ZoomIn},
            {Qt::Key_Minus, Qt::ControlModifier, gui::Command::ZoomOut},
            {Qt::Key_0, Qt::ControlModifier, gui::Command::ZoomReset},
            {Qt::Key_E, Qt::ControlModifier, gui::Command::ExportPicture},
            {Qt::Key_P, Qt::ControlModifier, gui::Command::Print},
            {Qt::Key_F1, Qt::NoModifier, gui::Command::Help},
            {Qt::Key_F9, Qt::NoModifier, gui::Command::Simulate},  // last: its window takes the keyboard
        };
        for (const auto& [key, modifiers, command] : keys) {
            QAction* action = window->Commands().Action(command);
            const QString what =
                QKeySequence(key | modifiers).toString() + QLatin1String(" -> ") + action->objectName();
            // A new spy for each key, so its count covers this key alone.
            QSignalSpy ran(&window->Commands(), &gui::CommandTable::ran);
            KeyOnChart(*window, key, modifiers);
            QVERIFY2(ran.count() == 1, qPrintable(what));
            QCOMPARE(ran.at(0).at(0).value<gui::Command>(), command);
            // The help is closed after each key in case the key opened it, so the next key goes to
            // the chart.
            window->Help().close();
        }
    }

    // Every toolbar button, every entry of the "»" menu and of the chart's right-click menu shows a
    // command's own action, and every command reaches what it does: no button or entry is dead.
    void everyButtonAndMenuEntryReachesItsCommand() {
        auto window = ShowMainWindow();
        QVERIFY(window);
        gui::CommandTable& commands = window->Commands();
        // True when the action is the very action object of one of the commands in kAllCommands.
        const auto isCommand = [&](QAction* action) {
            return std::ranges::any_of(gui::kAllCommands,
                                       [&](gui::Command command) { return commands.Action(command) == action; });
        };
        auto* overflow = Find<QToolButton>(*window, kOverflowButton);
        const QList<QToolButton*> buttons = Find<QWidget>(*window, kToolbar)->findChildren<QToolButton*>();
        // 21 toolbar buttons, the overflow button "»" among them.
        QCOMPARE(buttons.size(), 21);
        for (QToolButton* button : buttons)
            QVERIFY2(button == overflow || isCommand(button->defaultAction()), qPrintable(button->objectName()));
        // The narrowest window lists the buttons it has no room for behind "»".
        window->resize(60, window->height());
        QTRY_VERIFY(overflow->isVisible());
        // aboutToShow is emitted by hand, so the menu fills in its entries without being popped
        // up.
        emit overflow->menu()->aboutToShow();
        QList<QAction*> hidden;
        for (QToolButton* button : buttons)
            if (button != overflow && !button->isVisible()) hidden << button->defaultAction();
        QVERIFY(hidden.size() > 10);
        const QList<QAction*> entries = overflow->menu()->actions();
        QCOMPARE(entries.size(), hidden.size());
        for (qsizetype i = 0; i < entries.size(); ++i) {
            // An entry is the button's action, or one with its picture and tip that triggers it.
            if (entries.at(i) == hidden.at(i) || hidden.at(i) == commands.Action(gui::Command::Close)) continue;
            // A copied entry shows its button's tooltip as its text, and triggering it must
            // trigger the button's action exactly once.
            QCOMPARE(entries.at(i)->text(), hidden.at(i)->toolTip());
            QSignalSpy triggered(hidden.at(i), &QAction::triggered);
            // Armed before each trigger in case the entry opens a modal box, which would otherwise
            // block.
            CloseModalBoxSoon();
            entries.at(i)->trigger();
            QVERIFY2(triggered.size() == 1, qPrintable(entries.at(i)->text()));
            // The simulator and the help are closed in case the entry opened one of them.
            window->Simulate().close();
            window->Help().close();
        }
        // Every entry of the chart's right-click menu is a separator or a command's own action.
        for (QAction* entry : View(*window).actions())
            QVERIFY2(entry->isSeparator() || isCommand(entry), qPrintable(entry->text()));
        window->resize(900, window->height());

        QSignalSpy ran(&commands, &gui::CommandTable::ran);
        QList<gui::Command> all(std::begin(gui::kAllCommands), std::end(gui::kAllCommands));
        all.move(all.indexOf(gui::Command::Close), all.size() - 1);  // last, as it closes the window
        for (gui::Command command : all) {
            QAction* action = commands.Action(command);
            if (command == gui::Command::Undo)
                ClickPalette(*window, chart::Kind::Drive);  // something to undo, then to redo
            // Each command's action must be enabled, so that trigger() actually runs it.
            QVERIFY2(action->isEnabled(), qPrintable(action->objectName()));
            CloseModalBoxSoon();
            action->trigger();
            QVERIFY2(ran.size() == 1, qPrintable(action->objectName()));
            // takeFirst empties the spy again, so the next check counts from zero.
            QCOMPARE(ran.takeFirst().at(0).value<gui::Command>(), command);
            window->Simulate().close();
            window->Help().close();
        }
        QVERIFY(!window->isVisible());  // the last command closed the window
    }

    // A window too narrow for the toolbar hides the buttons that do not fit behind "»", whose menu
    // does what the buttons do; widened again, every button is back in its place.
    void aNarrowWindowListsTheButtonsItHasNoRoomForBehindTheOverflowButton() {
        auto window = ShowMainWindow();
        QVERIFY(window);
        auto* overflow = Find<QToolButton>(*window, kOverflowButton);
        QVERIFY(overflow);
        auto* simulate = Find<QToolButton>(*window, kSimulateButton);
        auto* undo = Find<QToolButton>(*window, kUndoButton);
        auto* about = Find<QToolButton>(*window, kAboutButton);
        // Generate would fit the width, but not beside "»".
        auto* generate = Find<QToolButton>(*window, kGenerateButton);

        // Ten pixels past Generate's right edge leaves room for Generate alone, but not for it and
        // "»" together.
        window->resize(generate->geometry().right() + 10, window->height());
        QTRY_VERIFY(overflow->isVisible());
        QVERIFY(about->isVisible());
        QVERIFY(!generate->isVisible());
        QVERIFY(!simulate->isVisible());
        QVERIFY(!undo->isVisible());
        // The overflow button must lie wholly inside the window.
        QVERIFY(overflow->geometry().right() < window->width());
        // No visible button beside it on the toolbar may overlap "»".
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
        // The About button is still visible, so it gets no entry in the menu.
        QVERIFY(!entries.contains(about->toolTip()));
        // Each entry is its button's own action: undo's is disabled as long as there is nothing to undo.
        QAction* undoEntry = menu->actions().at(entries.indexOf(undo->defaultAction()->text()));
        QCOMPARE(undoEntry, undo->defaultAction());
        // Undo's own action is shown, so the entry is disabled while there is nothing to undo.
        QVERIFY(!undoEntry->isEnabled());
        menu->actions().at(entries.indexOf(QStringLiteral("模擬運行 (F9)")))->trigger();
        // QTRY_VERIFY allows time for the simulator window to appear after its entry is triggered.
        QTRY_VERIFY(window->Simulate().isVisible());
        window->Simulate().close();

        window->resize(900, window->height());
        // Widened again, "»" hides and the hidden buttons are back in their places.
        QTRY_VERIFY(!overflow->isVisible());
        QVERIFY(simulate->isVisible());
        QVERIFY(undo->isVisible());
    }
};

VARNOKI_GUI_TEST_MAIN(MainWindowTest)
#include "test_main_window.moc"
