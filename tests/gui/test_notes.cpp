// A block's note, written in its dialog as a person would: Ctrl+M or the right-click menu, typed
// lines, OK, Cancel, an emptied note, a character Big5 cannot hold, and undo.

#include <QAction>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTimer>
#include <functional>
#include <memory>

#include "core/chart/block_note.h"
#include "core/chart/elements.h"
#include "core/chart/kind.h"
#include "core/text/big5.h"
#include "draw/chart_picture.h"
#include "draw/flow_lines.h"
#include "draw/note_marks.h"
#include "gui/app/edit_commands.h"
#include "gui/app/note_command.h"
#include "gui/dialogs/note_dialog.h"
#include "main_window_fixture.h"
#include "qt_warnings.h"

using namespace varnoki;
using namespace varnoki::gui::testing;

namespace {

std::string NoteOf(gui::MainWindow& window, chart::ObjectId block) {
    return chart::NoteOfObject(*window.Chart().Flow().Find(block));
}

// Once the note dialog is in front, runs `steps` on it; false when it never showed.
class WhenNoteDialogShows {
public:
    explicit WhenNoteDialogShows(std::function<void(gui::NoteDialog&)> steps) {
        QObject::connect(&poll_, &QTimer::timeout, &poll_, [this, steps] {
            auto* dialog = qobject_cast<gui::NoteDialog*>(QApplication::activeModalWidget());
            // A person acts once the dialog is in front; acting before its activation has arrived
            // would leave that activation to come after the dialog has gone.
            const bool inFront = dialog && dialog->isActiveWindow();
            if (!dialog || !dialog->isVisible() || (!inFront && waited_ < 100)) {
                if (++waited_ > 500) poll_.stop();
                return;
            }
            poll_.stop();
            shown_ = true;
            steps(*dialog);
        });
        poll_.start(10);
    }
    bool Shown() const { return shown_; }

private:
    QTimer poll_;
    int waited_ = 0;
    bool shown_ = false;
};

QPlainTextEdit& EditOf(gui::NoteDialog& dialog) { return *dialog.findChild<QPlainTextEdit*>(gui::kNoteEdit); }
void Click(gui::NoteDialog& dialog, const char* button) {
    QTest::mouseClick(dialog.findChild<QPushButton*>(button), Qt::LeftButton);
}

// Brings the main window in front with the focus in the chart: keys reach the window in front, and
// the one a dialog has just left comes back a moment later.
bool FocusChart(gui::MainWindow& window) {
    window.activateWindow();
    if (!QTest::qWaitForWindowActive(&window)) return false;
    View(window).setFocus();
    return true;
}

void PressInChart(gui::MainWindow& window, Qt::Key key) {
    QVERIFY(FocusChart(window));
    QTest::keyClick(View(window).viewport(), key, Qt::ControlModifier);
}

// Selects the block and presses Ctrl+M in the chart; the dialog is answered by `steps`.
bool EditNoteWithKey(gui::MainWindow& window, chart::ObjectId block, std::function<void(gui::NoteDialog&)> steps) {
    window.Chart().Flow().Select(block);
    if (!FocusChart(window)) return false;
    WhenNoteDialogShows answer(std::move(steps));
    QTest::keyClick(View(window).viewport(), Qt::Key_M, Qt::ControlModifier);
    return answer.Shown();
}

}  // namespace

class NotesTest : public QObject {
    Q_OBJECT

private slots:
    void init() { varnoki::gui::testing::FailOnQtWarnings(); }

    void aNoteIsTypedWithCtrlMKeptOnOkAndTakenBackByUndo() {
        auto window = ShowMainWindow();
        QVERIFY(window);
        ClickPalette(*window, chart::Kind::Drive);
        const chart::ObjectId drive = BlockObject(window->Chart(), 2);

        QVERIFY(EditNoteWithKey(*window, drive, [](gui::NoteDialog& dialog) {
            QVERIFY(EditOf(dialog).toPlainText().isEmpty());
            // Chinese comes from an input method, not from keys.
            EditOf(dialog).insertPlainText(QStringLiteral("先前進  兩秒"));
            QTest::keyClick(&EditOf(dialog), Qt::Key_Return);
            QTest::keyClicks(&EditOf(dialog), QStringLiteral(" a<b & c"));
            Click(dialog, gui::kNoteOkButton);
        }));
        const std::string typed = text::Big5("先前進  兩秒").bytes() + "\n a<b & c";
        QCOMPARE(NoteOf(*window, drive), typed);
        QCOMPARE(window->Commands().Action(gui::Command::Undo)->text(), QStringLiteral("撤銷 備註「直行」"));

        // Cancel keeps the note whatever was typed; the dialog shows the note there is.
        QVERIFY(EditNoteWithKey(*window, drive, [](gui::NoteDialog& dialog) {
            QCOMPARE(EditOf(dialog).toPlainText(), QStringLiteral("先前進  兩秒\n a<b & c"));
            QTest::keyClicks(&EditOf(dialog), QStringLiteral("more"));
            Click(dialog, gui::kNoteCancelButton);
        }));
        QCOMPARE(NoteOf(*window, drive), typed);

        PressInChart(*window, Qt::Key_Z);
        QCOMPARE(NoteOf(*window, drive), std::string());
        PressInChart(*window, Qt::Key_Y);
        QCOMPARE(NoteOf(*window, drive), typed);

        // Emptied, or left with white space alone, the note is gone from the record.
        QVERIFY(EditNoteWithKey(*window, drive, [](gui::NoteDialog& dialog) {
            EditOf(dialog).selectAll();
            QTest::keyClicks(&EditOf(dialog), QStringLiteral("  "));
            Click(dialog, gui::kNoteOkButton);
        }));
        QCOMPARE(NoteOf(*window, drive), std::string());
        QVERIFY(!QString::fromStdString(window->Chart().Flow().Find(drive)->customData).contains("note"));
    }

    void aCharacterBig5CannotHoldIsRefusedAndTheDialogStays() {
        auto window = ShowMainWindow();
        QVERIFY(window);
        ClickPalette(*window, chart::Kind::Delay);
        const chart::ObjectId delay = BlockObject(window->Chart(), 2);
        bool stayed = false;
        QVERIFY(EditNoteWithKey(*window, delay, [&](gui::NoteDialog& dialog) {
            EditOf(dialog).insertPlainText(QStringLiteral("等一下😀"));
            Click(dialog, gui::kNoteOkButton);
            stayed = dialog.isVisible();
            Click(dialog, gui::kNoteCancelButton);
        }));
        QVERIFY(stayed);
        QCOMPARE(window->Prompter().TakeShown(),
                 QStringList{QStringLiteral("「😀」這個字符無法存入流程圖，請改用其他字符。")});
        QCOMPARE(NoteOf(*window, delay), std::string());
        QVERIFY(!window->Commands().Action(gui::Command::Undo)->text().contains(QStringLiteral("備註")));
    }

    void theMenuOffersNotesForBlocksOnly() {
        auto window = ShowMainWindow();
        QVERIFY(window);
        QAction* note = window->Commands().Action(gui::Command::Note);
        QVERIFY(note);
        QCOMPARE(note->text(), QStringLiteral("備註…"));
        // Right after the clipboard commands in the right-click menu.
        const QList<QAction*> menu = View(*window).actions();
        QCOMPARE(menu.at(menu.indexOf(note) - 1)->objectName(), QLatin1String(kDeleteAction));

        // On an insertion point Ctrl+M opens nothing and says what to do.
        const chart::ObjectId spot = SpotRectangle(window->Chart(), 1);
        QVERIFY(!EditNoteWithKey(*window, spot, [](gui::NoteDialog& dialog) { dialog.reject(); }));
        QCOMPARE(StatusLine(*window), QStringLiteral("請先點擊要寫備註的模塊。"));
    }

    // The exported picture (and so the printout, which lays out the same extent) makes room for the
    // callouts right of the chain, and draws none when notes are not shown.
    void theExportedPictureHoldsTheCallouts() {
        chart::Chart chart;
        chart.AppendBlock(chart::Kind::Delay);
        const chart::ObjectId drive = chart.AppendBlock(chart::Kind::Drive);
        chart.LayoutChain();
        chart::SetBlockNote(chart, drive, text::Big5("最後一個模塊的備註，寫得長一點，要換好幾行才放得下。").bytes());
        const QImage plain = draw::ChartImage(chart, {});
        const QImage shown = draw::ChartImage(chart, {.notes = true});
        const QRect block = chart.Flow().Find(drive)->Rect();
        QVERIFY(shown.width() > plain.width() + 100);
        QCOMPARE(shown.height(), plain.height());
        const auto paper = [](const QImage& image, QRect area) {
            int count = 0;
            for (int y = area.top(); y <= area.bottom(); ++y)
                for (int x = area.left(); x <= area.right(); ++x) count += image.pixel(x, y) == qRgb(255, 246, 176);
            return count;
        };
        const QRect right(block.right() + 2, 0, shown.width() - block.right() - 2, shown.height());
        QVERIFY(paper(shown, right) > 1000);
        QCOMPARE(paper(plain, QRect(block.right() + 2, 0, plain.width() - block.right() - 2, plain.height())), 0);
    }
    // With flow lines drawn too, the callouts stand right of every lane, however many lanes there are.
    void theCalloutsStandBeyondTheFlowLines() {
        chart::Chart chart;
        std::vector<chart::ObjectId> blocks;
        for (int nesting = 0; nesting < 12; ++nesting) blocks.push_back(chart.AppendBlock(chart::Kind::LoopHead));
        blocks.push_back(chart.AppendBlock(chart::Kind::Drive));
        for (int nesting = 0; nesting < 12; ++nesting) blocks.push_back(chart.AppendBlock(chart::Kind::LoopTail));
        chart.LayoutChain();
        for (const chart::ObjectId block : blocks)
            chart::SetBlockNote(chart, block, text::Big5("為什麼在這裡").bytes());
        const std::vector<draw::FlowLine> lines = draw::FlowLinesOf(chart);
        QCOMPARE(lines.size(), std::size_t{12});
        const QRect lanes = draw::FlowLinesExtent(lines);
        const std::vector<draw::NoteCallout> callouts =
            draw::LayOutNoteCallouts(chart, {.flowLines = true, .notes = true});
        QCOMPARE(callouts.size(), blocks.size());
        for (const draw::NoteCallout& callout : callouts)
            QVERIFY2(
                callout.box.left() > lanes.right(),
                qPrintable(QStringLiteral("callout at %1, lanes to %2").arg(callout.box.left()).arg(lanes.right())));
        // Without the lines, the callouts keep their own column nearer the chain.
        QVERIFY(draw::LayOutNoteCallouts(chart, {.notes = true}).front().box.left() <= callouts.front().box.left());
    }
};

VARNOKI_GUI_TEST_MAIN(NotesTest)
#include "test_notes.moc"
