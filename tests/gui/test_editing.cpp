// Undo and redo, the Delete key, and cut, copy and paste of blocks, driven as a person would.

#include <QAction>
#include <QClipboard>
#include <QFile>
#include <QMimeData>
#include <QTemporaryDir>
#include <functional>

#include "core/chart/catalogue.h"
#include "core/chart/record.h"
#include "core/text/big5.h"
#include "dialog_helper.h"
#include "gui/app/edit_commands.h"
#include "gui/dialogs/kinds/name_dialogs.h"
#include "main_window_fixture.h"
#include "qt_warnings.h"

using namespace varnoki;
using namespace varnoki::gui::testing;

namespace {

// Drives undo and redo, the Delete key, and cut, copy and paste of blocks through the main
// window's keys, toolbar buttons and palette. It checks the results by chart state, saved bytes,
// the undo action's text and the status line. Each test makes its own window with ShowMainWindow.
// The helpers click an object's centre, build a three-block sample, save through Save As with a
// queued file name and read the file back, and double-click a block to open its dialog. The core
// check compares CaptureState before and after a change and its undo, with the saved bytes showing
// that the document matches too.
void Click(gui::MainWindow& window, chart::ObjectId id) {
    ClickChartAt(window, window.Chart().Flow().Find(id)->Rect().center());
}

// Drive, label A1 (grown to 40 pixels), delay: made by palette clicks, the label's name set as its
// dialog would.
void BuildSample(gui::MainWindow& window) {
    // Each palette click inserts a block of that kind at the selected point. The next click
    // selects the spot rectangle just after the selected object, so the next kind goes below.
    chart::Chart& chart = window.Chart();
    for (chart::Kind kind : {chart::Kind::Drive, chart::Kind::Label, chart::Kind::Delay}) {
        ClickPalette(window, kind);
        Click(window, chart.SpotRectangleAfter(chart.Flow().SelectedObject()));
    }
    // Element 4 is the label, the second of the three blocks.
    const chart::ObjectId label = BlockObject(chart, 4);
    // The record holds the name; the text is the Big5 caption drawn on the block.
    chart.SetBlockRecord(label, chart::WriteRecord(chart::Kind::Label, {{"label", "A1"}}));
    chart.SetBlockText(label, text::Big5("標號:A1").bytes());
    chart.SetBlockHeight(label, chart::kNamedBlockHeight);
    // Laying out again moves the blocks below the label down by its new height.
    chart.LayoutChain();
}

QByteArray SavedBytes(gui::MainWindow& window, const QString& path) {
    // The file name is queued before Save As is clicked, so the scripted file dialog returns it.
    // Each call shows one prompt.
    window.Prompter().QueueFileName(path);
    ClickButton(window, kSaveChartAsButton);
    QFile file(path);
    // A file that cannot be read gives empty bytes.
    if (!file.open(QIODevice::ReadOnly)) return {};
    return file.readAll();
}

QAction* Action(gui::MainWindow& window, gui::Command command) { return window.Commands().Action(command); }

// A single click comes first, then the double click, both at the block's centre mapped from chart
// to viewport coordinates.
void DoubleClick(gui::MainWindow& window, chart::ObjectId id) {
    gui::ChartView& view = View(window);
    const QPoint at = view.ToViewport(window.Chart().Flow().Find(id)->Rect().center());
    QTest::mouseClick(view.viewport(), Qt::LeftButton, Qt::NoModifier, at);
    QTest::mouseDClick(view.viewport(), Qt::LeftButton, Qt::NoModifier, at);
}

}  // namespace

class EditingTest : public QObject {
    Q_OBJECT

private slots:
    // A Qt warning fails the test it happens in.
    void init() { varnoki::gui::testing::FailOnQtWarnings(); }

    // Each kind of change, undone and redone with the keys: the chart is exactly as it was, down to
    // positions and selection, and it saves the same bytes.
    void undoAndRedoPutBackTheChartAndItsDocumentExactly() {
        // Selecting is no step of its own: each case selects first, then changes.
        struct Case {
            // Used as the failure message, so a failing case names itself.
            const char* name;
            std::function<void(gui::MainWindow&)> select;
            std::function<void(gui::MainWindow&)> change;
        };
        // Element numbers follow the sample: 2 is the drive, 4 the label and 6 the delay, with
        // spot rectangles at 3 and 7.
        const Case cases[] = {
            {"palette insertion", [](gui::MainWindow& w) { Click(w, SpotRectangle(w.Chart(), 3)); },
             [](gui::MainWindow& w) { ClickPalette(w, chart::Kind::LoopHead); }},
            {"Delete key", [](gui::MainWindow& w) { Click(w, BlockObject(w.Chart(), 4)); },
             [](gui::MainWindow& w) { KeyOnChart(w, Qt::Key_Delete); }},
            {"cut", [](gui::MainWindow& w) { Click(w, BlockObject(w.Chart(), 2)); },
             [](gui::MainWindow& w) { KeyOnChart(w, Qt::Key_X, Qt::ControlModifier); }},
            {"paste",
             [](gui::MainWindow& w) {
                 Click(w, BlockObject(w.Chart(), 4));
                 KeyOnChart(w, Qt::Key_C, Qt::ControlModifier);
                 Click(w, SpotRectangle(w.Chart(), 7));
             },
             [](gui::MainWindow& w) { KeyOnChart(w, Qt::Key_V, Qt::ControlModifier); }},
            {"drag", [](gui::MainWindow& w) { Click(w, BlockObject(w.Chart(), 6)); },
             [](gui::MainWindow& w) { DragBy(w, BlockObject(w.Chart(), 6), QPoint(60, 25)); }},
        };
        // A fresh window for each case, so no case inherits another's history.
        for (const Case& c : cases) {
            auto window = ShowMainWindow();
            QVERIFY(window);
            QTemporaryDir dir;
            chart::Chart& chart = window->Chart();
            BuildSample(*window);
            c.select(*window);
            // Taken after the selection, so undo must restore the selection too.
            const chart::ChartState before = chart.CaptureState();
            const QByteArray savedBefore = SavedBytes(*window, dir.filePath(QStringLiteral("before.lcs")));

            c.change(*window);
            QCoreApplication::processEvents();  // the reselection after a removal
            const chart::ChartState after = chart.CaptureState();
            // Each change must really change the chart, or the undo checks below would prove
            // nothing.
            QVERIFY2(after != before, c.name);
            const QByteArray savedAfter = SavedBytes(*window, dir.filePath(QStringLiteral("after.lcs")));

            KeyOnChart(*window, Qt::Key_Z, Qt::ControlModifier);
            QVERIFY2(chart.CaptureState() == before, c.name);
            // Undo restores not only the state but also the same saved bytes.
            QCOMPARE(SavedBytes(*window, dir.filePath(QStringLiteral("undone.lcs"))), savedBefore);

            KeyOnChart(*window, Qt::Key_Y, Qt::ControlModifier);
            QVERIFY2(chart.CaptureState() == after, c.name);
            QCOMPARE(SavedBytes(*window, dir.filePath(QStringLiteral("redone.lcs"))), savedAfter);

            // Ctrl+Shift+Z redoes as well.
            KeyOnChart(*window, Qt::Key_Z, Qt::ControlModifier);
            KeyOnChart(*window, Qt::Key_Z, Qt::ControlModifier | Qt::ShiftModifier);
            QVERIFY2(chart.CaptureState() == after, c.name);
            QVERIFY(window->Prompter().TakeShown().size() == 4);  // the four save dialogs, nothing else
        }
    }

    // A dialog's OK and Delete are steps; Cancel is none.
    void parameterDialogsAreUndoneLikeAnyChange() {
        auto window = ShowMainWindow();
        QVERIFY(window);
        chart::Chart& chart = window->Chart();
        ClickPalette(*window, chart::Kind::Label);
        // Picks the spot after the label, so the drive goes below it; the click after that selects
        // the label.
        Click(*window, chart.SpotRectangleAfter(chart.Blocks().at(0).object));
        ClickPalette(*window, chart::Kind::Drive);
        Click(*window, chart.Blocks().at(0).object);
        // The unnamed label: the state undo must return to.
        const chart::ChartState plain = chart.CaptureState();

        // The lambda answers the dialog when it shows; shown records that it did.
        auto named = WhenDialogShows([](gui::ParameterDialog& dialog) {
            TypeInto(dialog, gui::kNameEdit, QStringLiteral("A1"));
            ClickOk(dialog);
        });
        DoubleClick(*window, chart.Blocks().at(0).object);
        QVERIFY(named->shown);
        const chart::ChartState edited = chart.CaptureState();
        QCOMPARE(text::Big5ToUnicode(text::Big5View(chart.Blocks().at(0).text)), QStringLiteral("標號:A1"));
        // The block below starts lower by the label's growth: 80 + 40 + 32 with the name, and 80 +
        // 32 + 32 after the undo, where the middle term changes with the label's height.
        QCOMPARE(chart.Flow().Find(chart.Blocks().at(1).object)->top, 80 + 40 + 32);
        // The undo action's text names the step and the block's kind.
        QCOMPARE(Action(*window, gui::Command::Undo)->text(), QStringLiteral("撤銷 修改「標號」"));

        KeyOnChart(*window, Qt::Key_Z, Qt::ControlModifier);
        QVERIFY(chart.CaptureState() == plain);
        QCOMPARE(text::Big5ToUnicode(text::Big5View(chart.Blocks().at(0).text)), QStringLiteral("標號"));
        QCOMPARE(chart.Flow().Find(chart.Blocks().at(1).object)->top, 80 + 32 + 32);
        KeyOnChart(*window, Qt::Key_Y, Qt::ControlModifier);
        QVERIFY(chart.CaptureState() == edited);

        auto cancelled = WhenDialogShows([](gui::ParameterDialog& dialog) { ClickCancel(dialog); });
        DoubleClick(*window, chart.Blocks().at(0).object);
        QVERIFY(cancelled->shown);
        // Unchanged after Cancel: no step was recorded.
        QCOMPARE(Action(*window, gui::Command::Undo)->text(), QStringLiteral("撤銷 修改「標號」"));

        auto removed = WhenDialogShows([](gui::ParameterDialog& dialog) { ClickDelete(dialog); });
        DoubleClick(*window, chart.Blocks().at(0).object);
        QVERIFY(removed->shown);
        QCOMPARE(chart.BlockCount(), 1);
        // Delete through the dialog is a step of its own; undoing it brings back the named label.
        QCOMPARE(Action(*window, gui::Command::Undo)->text(), QStringLiteral("撤銷 刪除「標號」"));
        KeyOnChart(*window, Qt::Key_Z, Qt::ControlModifier);
        QVERIFY(chart.CaptureState() == edited);
    }

    void theToolbarButtonsNameTheStepAndUndoIt() {
        auto window = ShowMainWindow();
        QVERIFY(window);
        auto* undo = Find<QToolButton>(*window, kUndoButton);
        auto* redo = Find<QToolButton>(*window, kRedoButton);
        QVERIFY(undo && redo);
        // Both start disabled, with an empty history.
        QVERIFY(!undo->isEnabled() && !redo->isEnabled());
        QCOMPARE(undo->geometry(), QRect(462, 2, 27, 27));
        // With nothing to undo, the tooltip carries no step name, only the shortcut.
        QCOMPARE(undo->toolTip(), QStringLiteral("撤銷 (Ctrl+Z)"));

        ClickPalette(*window, chart::Kind::Drive);
        QVERIFY(undo->isEnabled());
        // After an insertion, the tooltip names that step.
        QCOMPARE(undo->toolTip(), QStringLiteral("撤銷 插入「直行」 (Ctrl+Z)"));
        QTest::mouseClick(undo, Qt::LeftButton);
        QCOMPARE(window->Chart().BlockCount(), 0);
        QCOMPARE(redo->toolTip(), QStringLiteral("重做 插入「直行」 (Ctrl+Y)"));
        QTest::mouseClick(redo, Qt::LeftButton);
        QCOMPARE(window->Chart().BlockCount(), 1);
        // Redo also restores the selection on the reinserted block.
        QCOMPARE(window->Chart().Flow().SelectedObject(), window->Chart().Blocks().at(0).object);
    }

    void aDragIsOneStepAndTakesTheBlockBack() {
        auto window = ShowMainWindow();
        QVERIFY(window);
        chart::Chart& chart = window->Chart();
        ClickPalette(*window, chart::Kind::Turn);
        const chart::ObjectId block = chart.Blocks().at(0).object;
        // Dragged by (40, 12) from (70, 80), so the block's top-left lands at (110, 92).
        DragBy(*window, block, QPoint(40, 12));
        QCOMPARE(chart.Flow().Find(block)->Rect().topLeft(), QPoint(110, 92));
        // The whole drag is one move step.
        QCOMPARE(Action(*window, gui::Command::Undo)->text(), QStringLiteral("撤銷 移動「轉向」"));

        KeyOnChart(*window, Qt::Key_Z, Qt::ControlModifier);
        QCOMPARE(chart.Flow().Find(chart.Blocks().at(0).object)->Rect().topLeft(), QPoint(70, 80));
        // A click that does not move is no step.
        Click(*window, chart.Blocks().at(0).object);
        // The insertion is still on top: the click recorded nothing.
        QCOMPARE(Action(*window, gui::Command::Undo)->text(), QStringLiteral("撤銷 插入「轉向」"));
    }

    void undoingBackToTheSavedChartLeavesNothingToAsk() {
        auto window = ShowMainWindow();
        QVERIFY(window);
        QTemporaryDir dir;
        const QString path = dir.filePath(QStringLiteral("saved.lcs"));
        chart::Chart& chart = window->Chart();
        ClickPalette(*window, chart::Kind::Drive);
        // Saved with one drive; this is the state the later undo returns to.
        SavedBytes(*window, path);
        // Drops the save prompt from the record, so the check below sees only what New shows.
        window->Prompter().TakeShown();

        Click(*window, SpotRectangle(chart, 3));
        ClickPalette(*window, chart::Kind::Delay);
        // Insert, then undo: back to the saved state.
        KeyOnChart(*window, Qt::Key_Z, Qt::ControlModifier);
        ClickButton(*window, kNewChartButton);
        // New asks nothing, because the chart matches what was saved.
        QVERIFY(window->Prompter().TakeShown().isEmpty());
        QCOMPARE(chart.BlockCount(), 0);

        // New starts a new history: nothing to undo into the old chart.
        QVERIFY(!Action(*window, gui::Command::Undo)->isEnabled());
        KeyOnChart(*window, Qt::Key_Z, Qt::ControlModifier);
        // Ctrl+Z with nothing to undo leaves the new chart's three elements as they are.
        QCOMPARE(chart.Elements().size(), std::size_t{3});
    }

    void anOpenedChartStartsWithoutHistory() {
        auto window = ShowMainWindow();
        QVERIFY(window);
        QTemporaryDir dir;
        const QString path = dir.filePath(QStringLiteral("two.lcs"));
        BuildSample(*window);
        SavedBytes(*window, path);
        // The build and the save left history behind.
        QVERIFY(Action(*window, gui::Command::Undo)->isEnabled());

        window->Prompter().QueueFileName(path);
        // Opening the file just saved replaces the chart and clears both undo and redo.
        ClickButton(*window, kOpenChartButton);
        QCOMPARE(window->Chart().BlockCount(), 3);
        QVERIFY(!Action(*window, gui::Command::Undo)->isEnabled());
        QVERIFY(!Action(*window, gui::Command::Redo)->isEnabled());
    }

    void theDeleteKeyRemovesTheSelectedBlockOnly() {
        auto window = ShowMainWindow();
        QVERIFY(window);
        chart::Chart& chart = window->Chart();
        BuildSample(*window);
        const chart::ObjectId above = SpotRectangle(chart, 3);
        Click(*window, BlockObject(chart, 4));
        KeyOnChart(*window, Qt::Key_Delete);
        QCOMPARE(chart.BlockCount(), 2);
        // Selection moves to the insertion point above the removed label only after the event loop
        // runs, hence the polling.
        QTRY_COMPARE(chart.Flow().SelectedObject(), above);

        // An insertion point is not a block: nothing goes, the status line says why.
        KeyOnChart(*window, Qt::Key_Delete);
        QCOMPARE(chart.BlockCount(), 2);
        QCOMPARE(StatusLine(*window), QStringLiteral("請先點擊要刪除的模塊。"));

        // In the text pane, Delete and Ctrl+Z are the text's own.
        QPlainTextEdit& memo = Memo(*window);
        // With the memo focused, the keys go to the text editor instead of the chart.
        memo.setFocus();
        QTest::keyClicks(&memo, QStringLiteral("abc"));
        QTest::keyClick(&memo, Qt::Key_Home);
        QTest::keyClick(&memo, Qt::Key_Delete);
        QCOMPARE(memo.toPlainText(), QStringLiteral("bc"));
        QTest::keyClick(&memo, Qt::Key_Z, Qt::ControlModifier);
        QCOMPARE(memo.toPlainText(), QStringLiteral("abc"));
        // The memo's keys leave the chart untouched.
        QCOMPARE(chart.BlockCount(), 2);
    }

    // Copy in one window, paste in another: the system clipboard carries the block in the program's
    // own format, and its record as text for other programs.
    void aBlockCopiedInOneWindowIsPastedInAnother() {
        auto from = ShowMainWindow();
        QVERIFY(from);
        BuildSample(*from);
        Click(*from, BlockObject(from->Chart(), 4));
        KeyOnChart(*from, Qt::Key_C, Qt::ControlModifier);
        // The clipboard is the system one, shared by both windows.
        const QMimeData* data = QApplication::clipboard()->mimeData();
        QVERIFY(data->hasFormat(QStringLiteral("application/x-varnoki-block")));
        QVERIFY2(data->text().contains(QStringLiteral("<label>A1</label>")), qPrintable(data->text()));
        // Block 1 is the label, the second block.
        const std::string record(from->Chart().Blocks().at(1).record);

        auto to = ShowMainWindow();
        QVERIFY(to);
        chart::Chart& chart = to->Chart();
        KeyOnChart(*to, Qt::Key_V, Qt::ControlModifier);
        QCOMPARE(chart.BlockCount(), 1);
        const chart::BlockEntry pasted = chart.Blocks().at(0);
        // The pasted block keeps the copied label's shape code, record, text and height.
        QCOMPARE(pasted.shapeCode, 576 + 11);
        QCOMPARE(std::string(pasted.record), record);
        QCOMPARE(text::Big5ToUnicode(text::Big5View(pasted.text)), QStringLiteral("標號:A1"));
        QCOMPARE(pasted.height, chart::kNamedBlockHeight);
        // The pasted block ends up selected.
        QCOMPARE(chart.Flow().SelectedObject(), pasted.object);
        QCOMPARE(Action(*to, gui::Command::Undo)->text(), QStringLiteral("撤銷 粘貼「標號」"));

        // With the block selected there is nowhere to paste.
        KeyOnChart(*to, Qt::Key_V, Qt::ControlModifier);
        QCOMPARE(chart.BlockCount(), 1);
        QCOMPARE(StatusLine(*to), QStringLiteral("請先點擊方塊之間的小長方形，再粘貼模塊。"));

        // Text from elsewhere is not a block.
        QApplication::clipboard()->setText(QStringLiteral("<CtrlNode type=\"1\"/>"));
        // An insertion point is picked first, so the refusal can only be about the clipboard.
        Click(*to, SpotRectangle(chart, 1));
        KeyOnChart(*to, Qt::Key_V, Qt::ControlModifier);
        QCOMPARE(chart.BlockCount(), 1);
        QCOMPARE(StatusLine(*to), QStringLiteral("剪貼板上沒有模塊：請先複製或剪切一個模塊。"));
    }

    void cutIsCopyAndRemoveInOneStep() {
        auto window = ShowMainWindow();
        QVERIFY(window);
        chart::Chart& chart = window->Chart();
        BuildSample(*window);
        // Element 2 is the drive.
        Click(*window, BlockObject(chart, 2));
        KeyOnChart(*window, Qt::Key_X, Qt::ControlModifier);
        QCOMPARE(chart.BlockCount(), 2);
        // Cut is a single step, named as such.
        QCOMPARE(Action(*window, gui::Command::Undo)->text(), QStringLiteral("撤銷 剪切「直行」"));

        // Pasted at the end of the chain.
        QCoreApplication::processEvents();
        // With the drive gone, element 5 is the spot after the delay, at the end of the chain.
        Click(*window, SpotRectangle(chart, 5));
        KeyOnChart(*window, Qt::Key_V, Qt::ControlModifier);
        // The drive is now last and the label first.
        QCOMPARE(chart.Blocks().back().shapeCode, 576 + 1);
        QCOMPARE(chart.Blocks().front().shapeCode, 576 + 11);

        // Nothing selected that could be cut or copied: the status line says so.
        Click(*window, SpotRectangle(chart, 1));
        KeyOnChart(*window, Qt::Key_X, Qt::ControlModifier);
        QCOMPARE(chart.BlockCount(), 3);
        QCOMPARE(StatusLine(*window), QStringLiteral("請先點擊要剪切的模塊。"));
    }
};

// Runs EditingTest as this executable's test class.
VARNOKI_GUI_TEST_MAIN(EditingTest)
#include "test_editing.moc"
