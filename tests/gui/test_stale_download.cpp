// Download from the main window: the board gets the chart's program as the chart is now, or the
// pupil's own text on purpose, and never an old program of the chart without a word.

#include <QFile>
#include <QMessageBox>
#include <QTemporaryDir>

#include "core/chart/chart.h"
#include "core/codegen/program_text.h"
#include "dialog_helper.h"
#include "download_helper.h"
#include "gui/dialogs/kinds/drive_turn_dialog.h"
#include "gui/download/download_window.h"
#include "qt_warnings.h"

using namespace varnoki;
using namespace varnoki::gui::testing;
using download::testing::PtyBoard;
using testboard::BoardSession;

namespace {

// The question Download puts when the chart changed after Generate; tests compare the prompter's
// recorded messages against it exactly.
const QString kQuestion = QStringLiteral("流程圖在生成程序之後改過了。");
// Status line text when the pane holds a program other than the chart's; tests compare the whole
// status line to it with ==.
const QString kNotTheChart = QStringLiteral("下載的是文本窗格中的程序，不是流程圖的程序。");
// How the scripted prompts stand for the question's three buttons.
constexpr QMessageBox::StandardButton kRegenerate = QMessageBox::Yes;  // 重新生成並下載
constexpr QMessageBox::StandardButton kOriginal = QMessageBox::No;     // 下載原來的程序
constexpr QMessageBox::StandardButton kCancel = QMessageBox::Cancel;   // 取消
// Written into the download window's program box before Download is pressed, so if the window
// never opens the box still holds this text, which an empty program could not show.
const QString kNotShown = QStringLiteral("(the download window was not shown)");
// A program of the pupil's own, as a text file holds it.
const QByteArray kTextFile = "10 REM \"VARNOKI\"\r\n20 REM \"DELAY 100\"\r\n30 REM \"BKX\"\r\n";

// Generates the chart's program as Big5 lines, converts each to Unicode and joins them with '\n',
// so it can be compared directly with the text pane's plain text.
QString ProgramOf(const chart::Chart& chart) {
    QStringList lines;
    for (const std::string& line : codegen::GenerateProgramText(chart))
        lines << text::Big5ToUnicode(text::Big5View(line));
    return lines.join(QLatin1Char('\n'));
}

// Adds a block of `kind` below the last one, as a pupil does: the insertion point under it first.
chart::ObjectId AddBelow(gui::MainWindow& window, chart::Kind kind) {
    // With blocks present, the insertion spot after the last one is clicked first so the palette
    // block goes below it; on an empty chart the palette click alone places it.
    chart::Chart& chart = window.Chart();
    const std::vector<chart::BlockEntry> blocks = chart.Blocks();
    if (!blocks.empty())
        ClickChartAt(window, chart.Flow().Find(chart.SpotRectangleAfter(blocks.back().object))->Rect().center());
    ClickPalette(window, kind);
    // The palette click leaves the new block selected, so the selection is what callers use as its
    // id.
    return chart.Flow().SelectedObject();
}

void Generate(gui::MainWindow& window) { ClickButton(window, kGenerateButton); }

void ChangeInItsDialog(gui::MainWindow& window, chart::ObjectId block, bool change) {
    // Set up before the double-click, because the dialog is modal and the handler must be waiting
    // for it. With change, the next radio item is clicked, wrapping round: index 2 of 3 gives
    // (2+1)%3 = 0, so the action always differs.
    auto answer = WhenDialogShows([change](gui::ParameterDialog& dialog) {
        if (change) {
            auto* group = dialog.Find<gui::RadioGroup>(gui::kMotionActionGroup);
            group->Item((group->ItemIndex() + 1) % group->Count())->click();
        }
        ClickOk(dialog);
    });
    gui::ChartView& view = View(window);
    const QPoint at = view.ToViewport(window.Chart().Flow().Find(block)->Rect().center());
    // A single click first selects the block; the double-click then opens its dialog.
    QTest::mouseClick(view.viewport(), Qt::LeftButton, Qt::NoModifier, at);
    QTest::mouseDClick(view.viewport(), Qt::LeftButton, Qt::NoModifier, at);
    // Fails the test if the double-click never brought up the dialog.
    QVERIFY(answer->shown);
}

void LoadTextFile(gui::MainWindow& window, const QString& folder, const QByteArray& bytes) {
    const QString path = folder + QStringLiteral("/program.txt");
    QFile file(path);
    // The bytes go to disk unchanged, CRLF line ends included, so the load sees what a real text
    // file holds.
    QVERIFY(file.open(QIODevice::WriteOnly));
    file.write(bytes);
    file.close();
    // Answers the file question the load button asks with this path.
    window.Prompter().QueueFileName(path);
    ClickButton(window, kLoadTextButton);
}

void TypeLineAtEnd(gui::MainWindow& window, const QString& line) {
    Memo(window).setFocus();
    Memo(window).moveCursor(QTextCursor::End);
    // Return first puts the typed line on a new line after the pane's last one.
    QTest::keyClick(&Memo(window), Qt::Key_Return);
    QTest::keyClicks(&Memo(window), line);
}

// Presses Download and closes the download window as soon as it shows; the program it was shown
// with, or kNotShown.
QString PressDownload(gui::MainWindow& window) {
    gui::DownloadWindow& dialog = window.Download();
    SetProgram(dialog, kNotShown);
    // Registered before the click because the download window is modal; leaving it at once lets
    // ClickButton return.
    WhenModal(dialog, [&dialog] { QTest::mouseClick(&Button(dialog, gui::kLeaveDownloadButton), Qt::LeftButton); });
    ClickButton(window, kDownloadButton);
    // Reads what the window was shown with; still kNotShown if the question was cancelled.
    return Find<QPlainTextEdit>(dialog, gui::kProgramToSend)->toPlainText();
}

// The steps that make the pane's program old: a drive block, Generate, then a delay block.
QString DriveGeneratedThenDelayAdded(gui::MainWindow& window) {
    AddBelow(window, chart::Kind::Drive);
    Generate(window);
    // Read right after Generate, so this is the program without the delay, which the delay block
    // then makes old.
    const QString generated = Memo(window).toPlainText();
    AddBelow(window, chart::Kind::Delay);
    return generated;
}

using Setup = void (*)(gui::MainWindow& window, const QString& folder);

// One way the pane and chart can come to stand; asks tells whether Download must put kQuestion.
struct PaneCase {
    const char* name;
    Setup setup;
    bool asks;
    bool notTheChart;  // the status line says the pane's program is not the chart's
};

// Undo takes the chart back to what was generated, so no question; redo makes it differ again. A
// dialog closed with OK and nothing changed leaves it as generated. A new chart not saved is
// empty, so nothing asks.
const PaneCase kPaneCases[] = {
    {"generated, chart unchanged",
     [](gui::MainWindow& w, const QString&) {
         AddBelow(w, chart::Kind::Drive);
         Generate(w);
     },
     false, false},
    {"generated, then a block added", [](gui::MainWindow& w, const QString&) { DriveGeneratedThenDelayAdded(w); }, true,
     false},
    {"the addition undone",
     [](gui::MainWindow& w, const QString&) {
         DriveGeneratedThenDelayAdded(w);
         ClickButton(w, kUndoButton);
     },
     false, false},
    {"undone and redone",
     [](gui::MainWindow& w, const QString&) {
         DriveGeneratedThenDelayAdded(w);
         ClickButton(w, kUndoButton);
         ClickButton(w, kRedoButton);
     },
     true, false},
    {"a block changed in its dialog",
     [](gui::MainWindow& w, const QString&) {
         const chart::ObjectId drive = AddBelow(w, chart::Kind::Drive);
         Generate(w);
         ChangeInItsDialog(w, drive, true);
     },
     true, false},
    {"a dialog closed with OK and nothing changed",
     [](gui::MainWindow& w, const QString&) {
         const chart::ObjectId drive = AddBelow(w, chart::Kind::Drive);
         Generate(w);
         ChangeInItsDialog(w, drive, false);
     },
     false, false},
    {"never generated, blocks on the chart",
     [](gui::MainWindow& w, const QString&) { AddBelow(w, chart::Kind::Drive); }, true, false},
    {"never generated, nothing on the chart", [](gui::MainWindow&, const QString&) {}, false, false},
    {"generated, then a chart opened",
     [](gui::MainWindow& w, const QString& folder) {
         AddBelow(w, chart::Kind::Drive);
         Generate(w);
         // Saved then opened from the same path, so the reopened chart holds the same block yet
         // still counts as changed since Generate.
         const QString path = folder + QStringLiteral("/drive.lcs");
         w.Prompter().QueueFileName(path);
         ClickButton(w, kSaveChartAsButton);
         w.Prompter().QueueFileName(path);
         ClickButton(w, kOpenChartButton);
     },
     true, false},
    {"generated, then a new chart",
     [](gui::MainWindow& w, const QString&) {
         AddBelow(w, chart::Kind::Drive);
         Generate(w);
         w.Prompter().QueueAnswer(QMessageBox::No);  // not saved
         ClickButton(w, kNewChartButton);
     },
     false, false},
    {"generated, then typed into",
     [](gui::MainWindow& w, const QString&) {
         AddBelow(w, chart::Kind::Drive);
         Generate(w);
         TypeLineAtEnd(w, QStringLiteral("30 REM \"BKX\""));
     },
     false, true},
    {"typed into, then the chart changed too",
     [](gui::MainWindow& w, const QString&) {
         AddBelow(w, chart::Kind::Drive);
         Generate(w);
         TypeLineAtEnd(w, QStringLiteral("30 REM \"BKX\""));
         AddBelow(w, chart::Kind::Delay);
     },
     false, true},
    {"a text file loaded", [](gui::MainWindow& w, const QString& folder) { LoadTextFile(w, folder, kTextFile); }, false,
     true},
    {"a text file that holds the chart's program, never generated",
     [](gui::MainWindow& w, const QString& folder) {
         AddBelow(w, chart::Kind::Drive);
         // Line ends turned to CRLF to match how kTextFile stores a program on disk; the pane then
         // holds exactly the chart's program.
         LoadTextFile(w, folder, ProgramOf(w.Chart()).toLatin1().replace("\n", "\r\n"));
     },
     false, false},
};

}  // namespace

class StaleDownloadTest : public QObject {
    Q_OBJECT

private slots:
    void init() { varnoki::gui::testing::FailOnQtWarnings(); }

    // The steps a pupil took: the board held the program without the delay, and the on-screen robot
    // disagreed with the real one.
    void aChartChangedAfterGenerateIsGeneratedAgainAndTheBoardGetsTheDelay() {
        auto window = ShowMainWindow();
        QVERIFY(window);
        const QString old = DriveGeneratedThenDelayAdded(*window);
        const QString current = ProgramOf(window->Chart());
        QVERIFY(current != old);

        PtyBoard board;
        gui::DownloadWindow& dialog = window->Download();
        QString shownInWindow;
        // The handler runs once the modal window opens: it records what it was shown, opens the
        // pty board's port and downloads.
        WhenModal(dialog, [&] {
            shownInWindow = Find<QPlainTextEdit>(dialog, gui::kProgramToSend)->toPlainText();
            OpenPort(dialog, board.Device());
            // The close-port button becomes enabled once the port is open.
            QTRY_VERIFY(Button(dialog, gui::kClosePortButton).isEnabled());
            QTest::mouseClick(&Button(dialog, gui::kStartDownloadButton), Qt::LeftButton);
            // Start-download is enabled again once the transfer ends; up to 10 s is allowed for
            // the board's replies.
            QTRY_VERIFY_WITH_TIMEOUT(Button(dialog, gui::kStartDownloadButton).isEnabled(), 10000);
            QTest::mouseClick(&Button(dialog, gui::kLeaveDownloadButton), Qt::LeftButton);
        });
        // Answers the staleness question with regenerate, so the pane is rebuilt before the
        // download window opens.
        window->Prompter().QueueAnswer(kRegenerate);
        ClickButton(*window, kDownloadButton);

        const QStringList shown = window->Prompter().TakeShown();
        // Exactly two messages: the question first, then the success report; a third would mean
        // another prompt was shown.
        QCOMPARE(shown.size(), 2);
        QCOMPARE(shown.first(), kQuestion);
        QVERIFY2(shown.last().endsWith(QStringLiteral("字節數據發送成功")), qPrintable(shown.last()));
        QCOMPARE(Memo(*window).toPlainText(), current);
        QCOMPARE(shownInWindow, current);
        QCOMPARE(board.Session().end, BoardSession::End::Completed);
        // The board's memory image must be the current program's, delay included, not the old one.
        QCOMPARE(board.Session().image, ImageOf(current));
    }

    void eachAnswerToTheQuestion_data() {
        QTest::addColumn<int>("answer");
        QTest::addColumn<bool>("opens");
        QTest::addColumn<bool>("regenerated");
        // Answers are kept as int so they fit a QTest column and are cast back to StandardButton
        // when queued.
        QTest::newRow("重新生成並下載") << int(kRegenerate) << true << true;
        QTest::newRow("下載原來的程序") << int(kOriginal) << true << false;
        QTest::newRow("取消") << int(kCancel) << false << false;
    }

    void eachAnswerToTheQuestion() {
        QFETCH(int, answer);
        QFETCH(bool, opens);
        QFETCH(bool, regenerated);
        auto window = ShowMainWindow();
        QVERIFY(window);
        const QString old = DriveGeneratedThenDelayAdded(*window);
        const QString current = ProgramOf(window->Chart());

        window->Prompter().QueueAnswer(QMessageBox::StandardButton(answer));
        const QString sent = PressDownload(*window);
        QCOMPARE(window->Prompter().TakeShown(), QStringList{kQuestion});
        // Only regenerate replaces the pane; original and cancel both leave the old program there.
        const QString pane = regenerated ? current : old;
        QCOMPARE(Memo(*window).toPlainText(), pane);
        // Cancel must not open the download window, so the box still reads kNotShown.
        QCOMPARE(sent, opens ? pane : kNotShown);
    }

    void downloadAsksOnlyWhenThePaneHoldsAnOldProgramOfTheChart_data() {
        QTest::addColumn<int>("row");
        // One row per table entry, named by its name field and indexed back into kPaneCases.
        for (int row = 0; row < int(std::size(kPaneCases)); ++row) QTest::newRow(kPaneCases[row].name) << row;
    }

    void downloadAsksOnlyWhenThePaneHoldsAnOldProgramOfTheChart() {
        QFETCH(int, row);
        const PaneCase& c = kPaneCases[row];
        QTemporaryDir folder;
        auto window = ShowMainWindow();
        QVERIFY(window);
        c.setup(*window, folder.path());
        // Drops messages the setup itself raised, so only those from Download are compared.
        window->Prompter().TakeShown();
        const QString pane = Memo(*window).toPlainText();

        window->Prompter().QueueAnswer(kCancel);
        const QString sent = PressDownload(*window);
        QCOMPARE(window->Prompter().TakeShown(), c.asks ? QStringList{kQuestion} : QStringList{});
        // Asked and cancelled: nothing goes; else the pane as it stands.
        QCOMPARE(sent, c.asks ? kNotShown : pane);
        QCOMPARE(StatusLine(*window) == kNotTheChart, c.notTheChart);
    }

    void aLoadedTextFileGoesAsItStandsWithoutAQuestion() {
        QTemporaryDir folder;
        auto window = ShowMainWindow();
        QVERIFY(window);
        AddBelow(*window, chart::Kind::Drive);
        LoadTextFile(*window, folder.path(), kTextFile);
        // Clears the messages the load raised, so shown holds only the download's.
        window->Prompter().TakeShown();

        PtyBoard board;
        gui::DownloadWindow& dialog = window->Download();
        WhenModal(dialog, [&] {
            OpenPort(dialog, board.Device());
            QTRY_VERIFY(Button(dialog, gui::kClosePortButton).isEnabled());
            QTest::mouseClick(&Button(dialog, gui::kStartDownloadButton), Qt::LeftButton);
            QTRY_VERIFY_WITH_TIMEOUT(Button(dialog, gui::kStartDownloadButton).isEnabled(), 10000);
            QTest::mouseClick(&Button(dialog, gui::kLeaveDownloadButton), Qt::LeftButton);
        });
        ClickButton(*window, kDownloadButton);
        const QStringList shown = window->Prompter().TakeShown();
        QCOMPARE(shown.size(), 1);
        QVERIFY2(shown.first().endsWith(QStringLiteral("字節數據發送成功")), qPrintable(shown.first()));
        // The board gets the file's text with CRs removed and the trailing line break trimmed, not
        // the chart's drive program.
        QCOMPARE(board.Session().image, ImageOf(QString::fromLatin1(kTextFile).remove(QLatin1Char('\r')).trimmed()));
        QCOMPARE(StatusLine(*window), kNotTheChart);
    }

    // The real box, as the pupil meets it: three buttons, and Enter takes the first.
    void theQuestionOffersThreeChoicesAndEnterGeneratesAgain() {
        auto window = ShowMainWindow();
        QVERIFY(window);
        DriveGeneratedThenDelayAdded(*window);
        const QString current = ProgramOf(window->Chart());
        // Real message boxes from here to the end of the download; scripted answers are turned
        // back on at once afterwards.
        window->Prompter().SetScripted(false);

        bool seen = false;
        QString question;
        QStringList buttons;
        QString byDefault;
        QTimer poll;
        // ClickButton blocks inside the box's modal loop, so a 10 ms timer looks for the visible
        // modal message box, records its text, buttons and default, then presses Return.
        QObject::connect(&poll, &QTimer::timeout, &poll, [&] {
            auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
            if (!box || !box->isVisible()) return;
            poll.stop();
            seen = true;
            question = box->text();
            for (QAbstractButton* button : box->buttons()) buttons << button->text();
            byDefault = box->defaultButton() ? box->defaultButton()->text() : QString();
            QTest::keyClick(box, Qt::Key_Return);
        });
        poll.start(10);
        QString sent;
        gui::DownloadWindow& dialog = window->Download();
        WhenModal(dialog, [&] {
            sent = Find<QPlainTextEdit>(dialog, gui::kProgramToSend)->toPlainText();
            // Escape closes the download window once its program is read, so nothing is sent to a
            // board.
            QTest::keyClick(&dialog, Qt::Key_Escape);
        });
        ClickButton(*window, kDownloadButton);
        window->Prompter().SetScripted(true);

        QVERIFY(seen);
        QCOMPARE(question, kQuestion);
        // Both lists are sorted so the check does not depend on the order the box lays its buttons
        // out.
        buttons.sort();
        QStringList expected = {QStringLiteral("重新生成並下載"), QStringLiteral("下載原來的程序"),
                                QStringLiteral("取消")};
        expected.sort();
        QCOMPARE(buttons, expected);
        QCOMPARE(byDefault, QStringLiteral("重新生成並下載"));
        // Return took the default button, so the window was shown the regenerated program.
        QCOMPARE(sent, current);
    }
};

VARNOKI_GUI_TEST_MAIN(StaleDownloadTest)
#include "test_stale_download.moc"
