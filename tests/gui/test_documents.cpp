/*
 * Drives the main window through New, Open, Save, Save As, Close and the program-text load and
 * save commands, and checks what each one leaves behind. It looks at the questions and dialogs the
 * fixture's prompter recorded, the window title, the status line, the chart's blocks, the text
 * pane and the files on disk. A test queues the answers and file names on the prompter before the
 * click that needs them. TakeShown returns the prompts shown since its previous call, so tests
 * also call it just to discard prompts they have already dealt with. Each test keeps its files in
 * its own QTemporaryDir.
 */
#include <QFile>
#include <QFileInfo>
#include <QScrollBar>
#include <QTemporaryDir>

#include "core/chart/record.h"
#include "gui/common/app_info.h"
#include "main_window_fixture.h"
#include "qt_warnings.h"

using namespace varnoki;
using namespace varnoki::gui::testing;

namespace {

// Expected question for a changed chart that has no file name yet; the comparisons are exact, so
// the \r\n inside it must match the window's text too.
const QString kUntitledQuestion = QStringLiteral("流程圖文件的內容已經被更改,\r\n是否保存更改?");

// Same question for a named chart, with %1 replaced by the path exactly as it was handed to the
// file dialog.
QString NamedQuestion(const QString& path) {
    return QStringLiteral("流程圖文件%1的內容已經被更改,\r\n是否保存更改?").arg(path);
}

// Expected title of a named chart: the application title, " - ", and the bare file name without
// its folder, e.g. "robot.lcs" for a file inside the temporary directory.
QString Caption(const QString& fileName) { return gui::kApplicationTitle + QStringLiteral(" - ") + fileName; }

// A failed open is recorded as a test failure, but QVERIFY only returns from this helper, so the
// calling test keeps running into its own checks.
void WriteFile(const QString& path, const QByteArray& bytes) {
    QFile file(path);
    QVERIFY(file.open(QIODevice::WriteOnly));
    file.write(bytes);
}

}  // namespace

class DocumentCommandsTest : public QObject {
    Q_OBJECT

private slots:
    // Runs before every test slot, so each test starts with the fixture's warning handling in
    // place.
    void init() { varnoki::gui::testing::FailOnQtWarnings(); }

    // An empty chart never triggers the save question, whether it was never named or was named and
    // then emptied again.
    void anEmptyChartIsNeverInQuestion() {
        auto window = ShowMainWindow();
        QVERIFY(window);
        ClickButton(*window, kNewChartButton);
        QVERIFY(window->Prompter().TakeShown().isEmpty());

        // Named, then every block removed again: still empty, so no question.
        QTemporaryDir dir;
        // The directory is removed when dir goes out of scope at the end of the test, so the saved
        // file does not outlive it.
        const QString path = dir.filePath(QStringLiteral("a.lcs"));
        // Adds and lays out a block through the chart model directly, so there is something to
        // save before the chart is emptied again.
        window->Chart().AppendBlock(chart::Kind::Drive);
        window->Chart().LayoutChain();
        window->Prompter().QueueFileName(path);
        ClickButton(*window, kSaveChartAsButton);
        // Removing the only block changes the chart compared with the saved file, yet the result
        // is empty.
        window->Chart().RemoveBlock(window->Chart().Blocks().at(0).object);
        ClickButton(*window, kNewChartButton);
        // The save dialog from Save As is still in the list because nothing took it, so an exact
        // one-entry list proves New added no question.
        QCOMPARE(window->Prompter().TakeShown(), QStringList{QStringLiteral("save:流程圖文件(*.lcs)")});
    }

    // Cancel on the untitled question leaves the block, the pane text and the untitled title
    // exactly as they were.
    void anUntitledChartAlwaysAsksAndCancelKeepsEverything() {
        auto window = ShowMainWindow();
        QVERIFY(window);
        ClickPalette(*window, chart::Kind::Drive);
        Memo(*window).setPlainText(QStringLiteral("10 REM \"VARNOKI\""));

        // The answer is queued before the click because the question is asked while the click is
        // being handled.
        window->Prompter().QueueAnswer(QMessageBox::Cancel);
        ClickButton(*window, kNewChartButton);
        QCOMPARE(window->Prompter().TakeShown(), QStringList{kUntitledQuestion});
        QCOMPARE(window->Chart().Blocks().size(), std::size_t{1});
        QCOMPARE(Memo(*window).toPlainText(), QStringLiteral("10 REM \"VARNOKI\""));
        QCOMPARE(window->windowTitle(), gui::kApplicationTitle);
    }

    // Yes asks for the chart to be kept: when the save dialog is then cancelled or given a name
    // that is refused, New, Open and Close all stop with nothing changed.
    void yesThenNoSaveKeepsTheChartForEveryCommand() {
        QTemporaryDir dir;
        auto window = ShowMainWindow();
        QVERIFY(window);
        ClickPalette(*window, chart::Kind::Drive);
        Memo(*window).setPlainText(QStringLiteral("kept"));
        const QString refused = dir.filePath(QStringLiteral("chart.txt"));
        // One command paired with the answer to give its save dialog.
        struct Attempt {
            const char* button;
            QString answer;  // the save dialog's: empty for Cancel
        };
        // Six cases: each of the three commands once with a cancelled save dialog and once with a
        // .txt name, which Save As refuses, as saveAsTakesOnlyChartNames shows.
        for (const Attempt& attempt :
             {Attempt{kNewChartButton, {}}, Attempt{kNewChartButton, refused}, Attempt{kOpenChartButton, {}},
              Attempt{kOpenChartButton, refused}, Attempt{kCloseButton, {}}, Attempt{kCloseButton, refused}}) {
            // Nothing changes between rounds, so every pass sees the same untitled question
            // followed by the same save dialog.
            window->Prompter().QueueAnswer(QMessageBox::Yes);
            window->Prompter().QueueFileName(attempt.answer);
            ClickButton(*window, attempt.button);
            QCOMPARE(window->Prompter().TakeShown(),
                     (QStringList{kUntitledQuestion, QStringLiteral("save:流程圖文件(*.lcs)")}));
            QVERIFY(window->isVisible());
            QCOMPARE(window->Chart().Blocks().size(), std::size_t{1});
            QCOMPARE(Memo(*window).toPlainText(), QStringLiteral("kept"));
            QCOMPARE(window->windowTitle(), gui::kApplicationTitle);
            // Some message must reach the status line even though the command did nothing.
            QVERIFY(!StatusLine(*window).isEmpty());
            // The refused name is never written, not even as an empty file.
            QVERIFY(!QFile::exists(refused));
        }
    }

    // A chart that was saved and reopened asks nothing until its records change. Pane text and
    // shape positions do not count as changes.
    void aNamedDocumentAsksOnlyAfterAChange() {
        QTemporaryDir dir;
        const QString path = dir.filePath(QStringLiteral("robot.lcs"));
        auto window = ShowMainWindow();
        QVERIFY(window);
        ClickPalette(*window, chart::Kind::Drive);
        window->Prompter().QueueAnswer(QMessageBox::Yes);
        window->Prompter().QueueFileName(path);
        // Yes together with the queued name saves the untitled chart to path before New clears the
        // window.
        ClickButton(*window, kNewChartButton);  // asked, saved, then a new chart
        // Discards the question and the save dialog, so the next comparison sees only what Open
        // shows.
        window->Prompter().TakeShown();
        QVERIFY(QFile::exists(path));

        // The new chart is empty, so Open goes straight to its dialog without a question.
        window->Prompter().QueueFileName(path);
        ClickButton(*window, kOpenChartButton);
        QCOMPARE(window->Prompter().TakeShown(), QStringList{QStringLiteral("open:流程圖文件(*.lcs)")});
        QCOMPARE(window->windowTitle(), Caption(QStringLiteral("robot.lcs")));
        QCOMPARE(window->Chart().Blocks().size(), std::size_t{1});

        // Unchanged, also after text in the pane and a moved shape: no question.
        Memo(*window).setPlainText(QStringLiteral("typed"));
        const chart::ObjectId block = window->Chart().Blocks().at(0).object;
        window->Chart().MoveObjectTree(block, 150, 200);
        ClickButton(*window, kNewChartButton);
        QVERIFY(window->Prompter().TakeShown().isEmpty());
        // After New the title falls back to the bare application title.
        QCOMPARE(window->windowTitle(), gui::kApplicationTitle);

        // Open again and edit one record: the named question with the full path.
        window->Prompter().QueueFileName(path);
        ClickButton(*window, kOpenChartButton);
        // Replacing the block's record is a real change. With No queued, New discards it after
        // asking, so the list holds the open dialog and then the named question.
        window->Chart().SetBlockRecord(window->Chart().Blocks().at(0).object,
                                       chart::WriteRecord(chart::Kind::Drive, {{"mode", "1"}, {"wait", "0"}}));
        window->Prompter().QueueAnswer(QMessageBox::No);
        ClickButton(*window, kNewChartButton);
        QCOMPARE(window->Prompter().TakeShown(),
                 (QStringList{QStringLiteral("open:流程圖文件(*.lcs)"), NamedQuestion(path)}));
    }

    // A chart named from outside (a double click on a file) opens without a question into an empty
    // window, and asks like Open when there is work to lose; Cancel keeps that work.
    void aChartNamedFromOutsideAsksOnlyWhenThereIsWorkToLose() {
        // Saves a one-block chart through the first window, so a second window can open it as if
        // it were named from outside.
        QTemporaryDir dir;
        const QString path = dir.filePath(QStringLiteral("robot.lcs"));
        auto window = ShowMainWindow();
        QVERIFY(window);
        ClickPalette(*window, chart::Kind::Drive);
        window->Prompter().QueueFileName(path);
        ClickButton(*window, kSaveChartAsButton);
        window->Prompter().TakeShown();

        // A separate, empty window. OpenChart takes the path directly, with no file dialog, which
        // is why nothing is recorded.
        auto fresh = ShowMainWindow();
        QVERIFY(fresh);
        fresh->OpenChart(path);
        QVERIFY(fresh->Prompter().TakeShown().isEmpty());
        QCOMPARE(fresh->windowTitle(), Caption(QStringLiteral("robot.lcs")));
        QCOMPARE(fresh->Chart().Blocks().size(), std::size_t{1});

        // A second block makes two, which is work the next open would lose.
        ClickPalette(*fresh, chart::Kind::Turn);
        fresh->Prompter().QueueAnswer(QMessageBox::Cancel);
        // Cancel keeps both blocks; the question names the path of the open chart.
        fresh->OpenChart(path);
        QCOMPARE(fresh->Prompter().TakeShown(), QStringList{NamedQuestion(path)});
        QCOMPARE(fresh->Chart().Blocks().size(), std::size_t{2});

        fresh->Prompter().QueueAnswer(QMessageBox::No);
        // No drops the added block and loads the file's single block.
        fresh->OpenChart(path);
        QCOMPARE(fresh->Prompter().TakeShown(), QStringList{NamedQuestion(path)});
        QCOMPARE(fresh->Chart().Blocks().size(), std::size_t{1});

        // Not a chart, or gone: the status line says why and the chart stays.
        fresh->OpenChart(dir.filePath(QStringLiteral("notes.txt")));
        // Refused by name alone with this exact status text, before any question, since the chart
        // now matches its file.
        QCOMPARE(StatusLine(*fresh), QStringLiteral("只能打開名稱以 .lcs 結尾的流程圖文件。"));
        fresh->OpenChart(dir.filePath(QStringLiteral("gone.lcs")));
        QVERIFY(StatusLine(*fresh).startsWith(QStringLiteral("找不到文件")));
        QCOMPARE(fresh->Chart().Blocks().size(), std::size_t{1});
        // Neither refusal showed a dialog or a message box.
        QVERIFY(fresh->Prompter().TakeShown().isEmpty());
    }

    // Save As refuses a .txt name without writing it and keeps the chart untitled. It accepts
    // "LOUD.LCS", so the extension check ignores case.
    void saveAsTakesOnlyChartNames() {
        QTemporaryDir dir;
        auto window = ShowMainWindow();
        QVERIFY(window);
        ClickPalette(*window, chart::Kind::Delay);

        window->Prompter().QueueFileName(dir.filePath(QStringLiteral("program.txt")));
        ClickButton(*window, kSaveChartAsButton);
        QVERIFY(!QFile::exists(dir.filePath(QStringLiteral("program.txt"))));
        QCOMPARE(window->windowTitle(), gui::kApplicationTitle);
        // QVERIFY2 prints the actual status line if the check fails.
        QVERIFY2(StatusLine(*window).contains(QStringLiteral(".lcs")), qPrintable(StatusLine(*window)));

        window->Prompter().QueueFileName(dir.filePath(QStringLiteral("LOUD.LCS")));
        ClickButton(*window, kSaveChartAsButton);
        QVERIFY(QFile::exists(dir.filePath(QStringLiteral("LOUD.LCS"))));
        QCOMPARE(window->windowTitle(), Caption(QStringLiteral("LOUD.LCS")));
        QVERIFY(StatusLine(*window).contains(QStringLiteral("LOUD.LCS")));
        // Clears the two save dialogs before the checks that follow.
        window->Prompter().TakeShown();
        // The next chart dialog starts where this one was saved.
        QCOMPARE(QFileInfo(gui::Prompts::StartFolder({QString(), QStringLiteral("lcs")})).canonicalFilePath(),
                 QFileInfo(dir.path()).canonicalFilePath());

        // Saved and unchanged: Save writes at once, and New asks nothing.
        ClickButton(*window, kSaveChartButton);
        // Save on a named chart writes without a dialog and leaves the chart unchanged, so New
        // asks nothing and the list stays empty.
        ClickButton(*window, kNewChartButton);
        QVERIFY(window->Prompter().TakeShown().isEmpty());
    }

    void aFileThatCannotBeReadChangesNothing() {
        QTemporaryDir dir;
        const QString broken = dir.filePath(QStringLiteral("broken.lcs"));
        // Valid XML up to an opened record, then cut off, so reading the file fails partway
        // through.
        WriteFile(broken, "<?xml version=\"1.0\"?>\r\n<MERVANTO>\r\n  <record>\r\n");
        auto window = ShowMainWindow();
        QVERIFY(window);
        const QString good = dir.filePath(QStringLiteral("good.lcs"));
        ClickPalette(*window, chart::Kind::StartMotors);
        window->Prompter().QueueFileName(good);
        ClickButton(*window, kSaveChartAsButton);
        ClickPalette(*window, chart::Kind::StopMotors);  // nothing selected: no block added
        // Discards the Save As dialog so only the open attempt's prompts remain.
        window->Prompter().TakeShown();

        window->Prompter().QueueFileName(broken);
        ClickButton(*window, kOpenChartButton);
        // Two entries: the open dialog and then the error message.
        const QStringList shown = window->Prompter().TakeShown();
        QCOMPARE(shown.size(), 2);
        QVERIFY2(shown.at(1).contains(QStringLiteral("broken.lcs")), qPrintable(shown.at(1)));
        // A plain sentence first; the detail with the byte offset after it.
        QVERIFY2(shown.at(1).startsWith(QStringLiteral("這個文件不是完整的流程圖文件，可能已經損壞。\n")),
                 qPrintable(shown.at(1)));
        // The failed open keeps both the one-block chart and the good.lcs title.
        QCOMPARE(window->Chart().Blocks().size(), std::size_t{1});
        QCOMPARE(window->windowTitle(), Caption(QStringLiteral("good.lcs")));
    }

    // An empty file is no chart: opening it as one would show an empty chart as opened, and the next
    // save would write over whatever the file was meant to be.
    void anEmptyOrNonXmlFileIsRefusedWithAMessage() {
        QTemporaryDir dir;
        auto window = ShowMainWindow();
        QVERIFY(window);
        const QString title = window->windowTitle();
        // Three contents, all under the same .lcs name: nothing at all, whitespace only, and bytes
        // that are not XML.
        for (const QByteArray& bytes : {QByteArray(), QByteArray(" \r\n"), QByteArray("\x89PNG\r\n")}) {
            // Each pass overwrites the same file, so the name in the message is always
            // "pupil.lcs".
            const QString path = dir.filePath(QStringLiteral("pupil.lcs"));
            WriteFile(path, bytes);
            window->OpenChart(path);
            const QStringList shown = window->Prompter().TakeShown();
            // Only the message appears: OpenChart shows no dialog, and the empty chart asks no
            // question.
            QCOMPARE(shown.size(), 1);
            QVERIFY2(shown.at(0).startsWith(QStringLiteral("這個文件不是完整的流程圖文件，可能已經損壞。\n")),
                     qPrintable(shown.at(0)));
            QVERIFY2(shown.at(0).contains(QStringLiteral("pupil.lcs")), qPrintable(shown.at(0)));
            QCOMPARE(window->windowTitle(), title);
        }
    }

    // Saving writes CRLF after every line, the last one included. Loading turns the text back into
    // LF-separated lines with no trailing newline.
    void programTextRoundTripsAndIsNoChange() {
        QTemporaryDir dir;
        const QString path = dir.filePath(QStringLiteral("program.txt"));
        auto window = ShowMainWindow();
        QVERIFY(window);
        Memo(*window).setPlainText(QStringLiteral("10 REM \"VARNOKI\"\n20 REM \"FDX\""));
        window->Prompter().QueueFileName(path);
        ClickButton(*window, kSaveTextButton);
        QFile file(path);
        QVERIFY(file.open(QIODevice::ReadOnly));
        QCOMPARE(file.readAll(), QByteArray("10 REM \"VARNOKI\"\r\n20 REM \"FDX\"\r\n"));

        Memo(*window).clear();
        window->Prompter().QueueFileName(path);
        ClickButton(*window, kLoadTextButton);
        QCOMPARE(Memo(*window).toPlainText(), QStringLiteral("10 REM \"VARNOKI\"\n20 REM \"FDX\""));
        // Loading program text leaves the chart and its untitled title alone.
        QCOMPARE(window->windowTitle(), gui::kApplicationTitle);
    }

    void openSaysWhyItDidNothing() {
        QTemporaryDir dir;
        auto window = ShowMainWindow();
        QVERIFY(window);
        const QString text = dir.filePath(QStringLiteral("program.txt"));
        WriteFile(text, "10 REM \"VARNOKI\"\r\n");
        struct Case {
            QString chosen;
            QString said;
        };
        // A .txt choice is refused with a status line that mentions .lcs, and a missing file with
        // one that names it.
        for (const Case& c : {Case{text, QStringLiteral(".lcs")},
                              Case{dir.filePath(QStringLiteral("absent.lcs")), QStringLiteral("absent.lcs")}}) {
            window->Prompter().QueueFileName(c.chosen);
            ClickButton(*window, kOpenChartButton);
            QVERIFY2(StatusLine(*window).contains(c.said), qPrintable(StatusLine(*window)));
            QCOMPARE(window->windowTitle(), gui::kApplicationTitle);
            // The only prompt is the open dialog, so both failures go to the status line and not
            // to a message box.
            QCOMPARE(window->Prompter().TakeShown().size(), 1);  // the dialog, no message box
        }
    }

    void aLongChartOpensAtItsTop() {
        QTemporaryDir dir;
        const QString path = dir.filePath(QStringLiteral("long.lcs"));
        auto window = ShowMainWindow();
        QVERIFY(window);
        // Forty blocks make the view taller than its viewport, so the vertical scroll bar has a
        // range, as the check after scrolling to the bottom confirms.
        for (int i = 0; i < 40; ++i) window->Chart().AppendBlock(chart::Kind::Delay);
        window->Chart().LayoutChain();
        window->Prompter().QueueFileName(path);
        ClickButton(*window, kSaveChartAsButton);
        QScrollBar* bar = View(*window).verticalScrollBar();
        bar->setValue(bar->maximum());
        QVERIFY(bar->value() > 0);

        window->Prompter().QueueFileName(path);
        ClickButton(*window, kOpenChartButton);
        QCOMPARE(window->Chart().BlockCount(), 40);
        // Opening resets the view to the top, and the selected object's rectangle, mapped into
        // viewport coordinates, must fit fully inside the viewport.
        QCOMPARE(bar->value(), 0);
        const QRect selected = window->Chart().Flow().Find(window->Chart().Flow().SelectedObject())->Rect();
        QVERIFY(View(*window).viewport()->rect().contains(
            QRect(View(*window).ToViewport(selected.topLeft()), selected.size())));

        bar->setValue(bar->maximum());
        // New also scrolls back to the top.
        ClickButton(*window, kNewChartButton);
        QCOMPARE(bar->value(), 0);
    }

    void programTextFromOtherEditorsLoadsReadable() {
        QTemporaryDir dir;
        auto window = ShowMainWindow();
        QVERIFY(window);
        const QString utf8 = dir.filePath(QStringLiteral("utf8.txt"));
        // A UTF-8 file with CJK text loads as written, and the status line names UTF-8.
        WriteFile(utf8, "10 REM \"VARNOKI\"\n20 REM \"GOTO 標號\"\n");
        window->Prompter().QueueFileName(utf8);
        ClickButton(*window, kLoadTextButton);
        QCOMPARE(Memo(*window).toPlainText(), QStringLiteral("10 REM \"VARNOKI\"\n20 REM \"GOTO 標號\""));
        QVERIFY2(StatusLine(*window).contains(QStringLiteral("UTF-8")), qPrintable(StatusLine(*window)));
        // Only the open dialog was shown; a good load raises no message.
        QVERIFY(window->Prompter().TakeShown().size() == 1);

        // Big5 cannot hold it: refused, naming the line, and the pane keeps what it had.
        const QString emoji = dir.filePath(QStringLiteral("emoji.txt"));
        WriteFile(emoji, "10 REM \"標號\"\n20 REM \"😀\"\n");
        window->Prompter().QueueFileName(emoji);
        ClickButton(*window, kLoadTextButton);
        const QStringList shown = window->Prompter().TakeShown();
        // The open dialog and then a refusal whose text gives the line number.
        QCOMPARE(shown.size(), 2);
        QVERIFY2(shown.at(1).contains(QStringLiteral("第2行")), qPrintable(shown.at(1)));
        // The pane still holds the previously loaded program.
        QVERIFY(Memo(*window).toPlainText().contains(QStringLiteral("GOTO 標號")));

        // Saving a pane that holds such a character names its line too, and writes nothing.
        Memo(*window).setPlainText(QStringLiteral("10 REM \"VARNOKI\"\n20 REM \"😀\""));
        // Saving a pane that holds the same character is refused the same way, naming its line and
        // the character, and no file appears.
        const QString saved = dir.filePath(QStringLiteral("saved.txt"));
        window->Prompter().QueueFileName(saved);
        ClickButton(*window, kSaveTextButton);
        const QStringList errors = window->Prompter().TakeShown();
        QCOMPARE(errors.size(), 2);
        QVERIFY2(errors.at(1).contains(QStringLiteral("第2行的字符「😀」")), qPrintable(errors.at(1)));
        QVERIFY(!QFile::exists(saved));
    }

    // A file that is neither Big5 nor UTF-8 (a user-defined pair, a twin code, stray bytes) shows its
    // odd bytes as raw bytes, never as U+FFFD, and an edit elsewhere saves every byte as it was.
    void programTextWithStrayBytesSavesByteForByte() {
        QTemporaryDir dir;
        auto window = ShowMainWindow();
        QVERIFY(window);
        const QByteArray odd = "10 REM \"VARNOKI\"\r\n20 REM \"PRINT \x81\x40\xF9\xF9\"\r\n30 REM \"\xFF\xA4\"\r\n";
        const QString path = dir.filePath(QStringLiteral("odd.txt"));
        WriteFile(path, odd);
        window->Prompter().QueueFileName(path);
        ClickButton(*window, kLoadTextButton);
        const QString shown = Memo(*window).toPlainText();
        // The pane must not show the replacement character for bytes it could not map.
        QVERIFY2(!shown.contains(QChar(QChar::ReplacementCharacter)), qPrintable(shown));
        // The status line must not claim these bytes were read as UTF-8.
        QVERIFY2(!StatusLine(*window).contains(QStringLiteral("UTF-8")), qPrintable(StatusLine(*window)));

        // The edit goes at the end, away from the odd lines, so those lines must save back
        // unchanged.
        Memo(*window).moveCursor(QTextCursor::End);
        Memo(*window).insertPlainText(QStringLiteral("\n40 REM \"END\""));
        const QString saved = dir.filePath(QStringLiteral("saved.txt"));
        window->Prompter().QueueFileName(saved);
        ClickButton(*window, kSaveTextButton);
        // Load and save dialogs only; any refusal would make three entries.
        QCOMPARE(window->Prompter().TakeShown().size(), 2);  // the two file dialogs, no refusal
        QFile file(saved);
        QVERIFY(file.open(QIODevice::ReadOnly));
        // The original bytes exactly, followed by the new line with CRLF added.
        QCOMPARE(file.readAll(), odd + "40 REM \"END\"\r\n");
    }

    void closingAsksLikeNew() {
        auto window = ShowMainWindow();
        QVERIFY(window);
        // close() on an untouched window succeeds at once and records nothing.
        QVERIFY(window->close());  // empty chart: no question
        QVERIFY(window->Prompter().TakeShown().isEmpty());

        // A new window for the rest of the test, so it starts with an empty chart again.
        window = ShowMainWindow();
        ClickPalette(*window, chart::Kind::Drive);
        window->Prompter().QueueAnswer(QMessageBox::Cancel);
        // Cancel on the untitled question keeps the window open.
        ClickButton(*window, kCloseButton);
        QCOMPARE(window->Prompter().TakeShown(), QStringList{kUntitledQuestion});
        QVERIFY(window->isVisible());

        window->Prompter().QueueAnswer(QMessageBox::No);
        // Answering No lets close() succeed and hides the window without saving.
        QVERIFY(window->close());
        QVERIFY(!window->isVisible());
    }
};

VARNOKI_GUI_TEST_MAIN(DocumentCommandsTest)
#include "test_documents.moc"
