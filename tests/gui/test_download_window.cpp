// The download window driven as a pupil would, against the test board on a pseudo-terminal.

#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QDir>
#include <QElapsedTimer>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QProgressBar>
#include <QPushButton>
#include <QRegularExpression>
#include <QTimer>
#include <QtGlobal>
#include <functional>

#include "core/download/exchange.h"
#include "core/download/image_file.h"
#include "core/download/port_list.h"
#include "core/download/serial_link.h"
#include "core/text/big5.h"
#include "download_helper.h"
#include "gui/common/settings.h"
#include "gui/download/download_window.h"
#include "gui/download/port_box.h"
#include "qt_warnings.h"

using namespace varnoki;
using namespace varnoki::gui::testing;
using namespace varnoki::download::testing;
using testboard::BoardFaults;
using testboard::BoardSession;

namespace {

// Drives the download window as a pupil would, against a test board served on a pseudo-terminal.
// It checks the window's labels, progress bar, log and message boxes, and the image the board
// ended with. Most tests build a Harness, which shows the window alone with scripted prompts:
// answers are queued before the click that asks, and TakeShown collects the text of every box
// shown. Two tests show the main window and act inside its modal dialog through WhenModal. The
// faults given to FastBoard or SlowBoard decide how the board misbehaves, and QTRY macros wait for
// the asynchronous port and transfer. kTwoLines is the program most tests send.
const QString kTwoLines = QStringLiteral("10 REM \"VARNOKI\"\n20 REM \"BKX\"");
// Added on its own line to a failure message only when at least one block had reached the board,
// as after a hang-up, a closed port or a stop. A board that never answered gets its failure
// message without it.
const QString kMayBeIncomplete = QStringLiteral("控制板上的程序可能不完整，請重新下載。");
// Asked when the window is left during a transfer. A queued Yes stops the transfer and No keeps it
// going.
const QString kStopQuestion = QStringLiteral("正在下載，要停止下載嗎？");

// The three ways out of the window.
enum class Leave { ExitButton, Escape, TitleBarClose };

// Leaves by the chosen way, so the data-driven test can check that all three ask the same
// question. close() sends the window the same close event a title-bar click would.
void LeaveBy(QDialog& window, Leave way) {
    switch (way) {
        case Leave::ExitButton:
            QTest::mouseClick(&Button(window, gui::kLeaveDownloadButton), Qt::LeftButton);
            break;
        case Leave::Escape:
            QTest::keyClick(&window, Qt::Key_Escape);
            break;
        case Leave::TitleBarClose:
            window.close();
            break;
    }
}

// The system's texts are English words; the program's own never hold one, a port's name aside.
bool HoldsEnglishWords(QString text, const QString& portName) {
    // Three or more letters in a row count as a word, so short tokens and digits do not. The
    // expression is static, so it is built once.
    static const QRegularExpression kWord(QStringLiteral("[A-Za-z]{3,}"));
    // text is taken by value, so the removals change only the copy. Removing the port name first
    // matters: for a port such as /dev/pts/4, "dev" and "pts" would otherwise match.
    return text.remove(portName).remove(QStringLiteral("RTS")).remove(QStringLiteral("DTR")).contains(kWord);
}

// The window on its own, shown without a nested loop, its message boxes scripted.
struct Harness {
    // The order matters. Resources and isolated settings are in place before the window is built,
    // so it reads no real settings. The prompts are scripted before the window is handed them, so
    // no real box ever waits for a click.
    Harness() {
        gui::InitResources();
        IsolateSettings();
        prompts.SetScripted(true);
        window = std::make_unique<gui::DownloadWindow>(prompts);
        window->show();
        // Kept for each test to check first. QTest::qWaitForWindowExposed returns false if the
        // window was not exposed within its timeout.
        exposed = QTest::qWaitForWindowExposed(window.get());
    }
    gui::DownloadWindow& operator*() { return *window; }
    gui::DownloadWindow* operator->() { return window.get(); }

    // Declared before window, so it is built first and destroyed last, outliving the window it was
    // handed to.
    gui::Prompts prompts;
    std::unique_ptr<gui::DownloadWindow> window;
    bool exposed = false;
};

}  // namespace

// Registers Leave as a meta-type, which QTest::addColumn and QFETCH need for the data-driven
// leaving test.
Q_DECLARE_METATYPE(Leave)

class DownloadWindowTest : public QObject {
    Q_OBJECT

private slots:
    // Runs before every test function, so a Qt warning anywhere fails the test it happens in.
    void init() { varnoki::gui::testing::FailOnQtWarnings(); }

    // initTestCase runs once before the first init, so it sets the same rule for itself.
    void initTestCase() {
        varnoki::gui::testing::FailOnQtWarnings();
        // The temporary image files go to a folder of this test's own, so that it can see them go.
        QVERIFY(temp_.isValid());
        // Set before any window exists, so every image file the download writes lands in temp_.
        // The first test then checks that the folder is empty again after a success.
        qputenv("TMPDIR", QFile::encodeName(temp_.path()));
    }

    void downloadsTheMemoAndSaysSoWithDownloadDisabledMeanwhile() {
        Harness h;
        QVERIFY(h.exposed);
        gui::DownloadWindow& window = *h;
        QCOMPARE(window.windowTitle(), QStringLiteral("VARNOKI下載"));
        QCOMPARE(window.size(), QSize(569, 343));
        // Before any port is open, only opening is offered.
        QVERIFY(Button(window, gui::kOpenPortButton).isEnabled());
        QVERIFY(!Button(window, gui::kClosePortButton).isEnabled());

        // rejectSends = 1 makes the board refuse one send, so the transfer must retry once and the
        // retry text can be checked below.
        PtyBoard board(FastBoard({.rejectSends = 1}));
        OpenPort(window, board.Device());
        // Opening completes through the event loop, so the button state is polled rather than read
        // at once.
        QTRY_VERIFY(Button(window, gui::kClosePortButton).isEnabled());
        QVERIFY(!Button(window, gui::kOpenPortButton).isEnabled());
        QCOMPARE(Text(window, gui::kPortStateLabel), QStringLiteral("已打開串口 ") + board.Device());

        // Typed by hand into the memo: what is typed is what goes.
        SetProgram(window, QStringLiteral("10 REM \"VARNOKI\"\n"));
        // The cursor goes to the end first, so the typed second line follows the first instead of
        // landing before it.
        auto* memo = Find<QPlainTextEdit>(window, gui::kProgramToSend);
        memo->moveCursor(QTextCursor::End);
        QTest::keyClicks(memo, QStringLiteral("20 REM \"BKX\""));

        // Sampled on each progress signal, so Download must stay disabled through the whole
        // transfer, not just at its start.
        QList<bool> downloadEnabled;
        QStringList retryShown;
        connect(&window.Session(), &download::PortSession::progress, this,
                [&] { downloadEnabled << Button(window, gui::kStartDownloadButton).isEnabled(); });
        // On every retry, checks that the detail label is tall enough for its wrapped text at its
        // current width.
        bool detailFits = true;
        connect(&window.Session(), &download::PortSession::retrying, this, [&] {
            auto* detail = Find<QLabel>(window, gui::kTransferDetail);
            retryShown << detail->text();
            detailFits = detailFits && detail->heightForWidth(detail->width()) <= detail->height();
        });
        QTest::mouseClick(&Button(window, gui::kStartDownloadButton), Qt::LeftButton);
        QVERIFY(!Button(window, gui::kStartDownloadButton).isEnabled());
        // The transfer has ended once Download is enabled again. Ten seconds leaves room for the
        // one retry.
        QTRY_VERIFY_WITH_TIMEOUT(Button(window, gui::kStartDownloadButton).isEnabled(), 10000);

        // Exactly one box, the success message. 29 bytes is the size of kTwoLines' image, which
        // the typed memo now matches.
        QCOMPARE(h.prompts.TakeShown(), QStringList{QStringLiteral("29字節數據發送成功")});
        QCOMPARE(board.Session().end, BoardSession::End::Completed);
        QCOMPARE(board.Session().image, ImageOf(kTwoLines));
        // No file is left in the test's temporary folder: the image written for the transfer is
        // gone once it ends.
        QCOMPARE(QDir(temp_.path()).entryList(QDir::Files), QStringList{});
        // Five progress signals, each seen with Download disabled.
        QCOMPARE(downloadEnabled, QList<bool>(5, false));
        // A pseudo-terminal refuses RTS and DTR: said when the port opened, with what the system said
        // about it, then the transfer's lines.
        const QStringList logged =
            Find<QPlainTextEdit>(window, gui::kTransferLog)->toPlainText().split(QLatin1Char('\n'));
        // From the third line on, the log holds the transfer's own lines, compared whole.
        QCOMPARE(logged.mid(2), QStringList({"1", "2", "3", "4", "5:1"}));
        QVERIFY2(logged.at(1).startsWith(QStringLiteral("系統信息：")), qPrintable(logged.at(1)));
        QVERIFY2(logged.first().startsWith(QStringLiteral("注意：串口 ") + board.Device()), qPrintable(logged.first()));
        QVERIFY(!retryShown.isEmpty());
        // The last retry text starts with "0 of 1 blocks sent": the 29-byte image makes a single
        // block, and it had not yet gone.
        QVERIFY2(retryShown.last().startsWith(QStringLiteral("已發送 0/1 塊\n")), qPrintable(retryShown.last()));
        QVERIFY2(detailFits, "blocks sent, time left and the retry can all be read");
        // The first retry is reported as the second attempt.
        QVERIFY2(retryShown.first().contains(QStringLiteral("重試：第 2 次")), qPrintable(retryShown.first()));
        QCOMPARE(Bar(window).value(), Bar(window).maximum());
        QCOMPARE(Text(window, gui::kTransferStep), QStringLiteral("下載成功"));
        // The port stays open for the next download, and is the one picked next time.
        QVERIFY(Button(window, gui::kClosePortButton).isEnabled());
        // The port box picks from this settings key next time.
        QCOMPARE(gui::ProgramSettings().value("download/port").toString(), board.Device());
        // The log is there for whoever wants it.
        auto* log = Find<QPlainTextEdit>(window, gui::kTransferLog);
        // The log starts hidden. The click lands at a fixed point near the check box's top-left
        // corner rather than at its centre.
        QVERIFY(!log->isVisible());
        QTest::mouseClick(Find<QCheckBox>(window, gui::kTransferLogSwitch), Qt::LeftButton, {}, QPoint(8, 8));
        QVERIFY(log->isVisible());
    }

    void aPortRefusingRtsAndDtrIsToldOnTheStepLineAndInTheLogAndTheDownloadStillGoes() {
        Harness h;
        QVERIFY(h.exposed);
        // A default board: the pseudo-terminal by itself refuses RTS and DTR.
        PtyBoard board;
        OpenPort(*h, board.Device());
        QTRY_VERIFY(Button(*h, gui::kClosePortButton).isEnabled());
        // The full warning, as the log and the tooltips hold it.
        const QString warning = QStringLiteral("注意：串口 %1 不接受 RTS 和 DTR 設置；").arg(board.Device());
        // The step line gives only the short note; the details go to the detail label and the
        // tooltips.
        QCOMPARE(Text(*h, gui::kTransferStep), QStringLiteral("注意：串口設置不完整"));
        auto* detail = Find<QLabel>(*h, gui::kTransferDetail);
        // mid(3) drops the three-character "注意：" prefix, which the step line already shows.
        QVERIFY2(detail->text().startsWith(warning.mid(3)), qPrintable(detail->text()));
        QVERIFY(detail->toolTip().startsWith(warning));
        QVERIFY(Find<QLabel>(*h, gui::kTransferStep)->toolTip().startsWith(warning));
        auto* log = Find<QPlainTextEdit>(*h, gui::kTransferLog);
        QVERIFY2(log->toPlainText().startsWith(warning), qPrintable(log->toPlainText()));
        // What the system said is in the log, below the warning, and nowhere else.
        QVERIFY2(log->toPlainText().section(QLatin1Char('\n'), 1, 1).startsWith(QStringLiteral("系統信息：")),
                 qPrintable(log->toPlainText()));
        // Neither label's text nor its tooltip carries the system's English text; that text
        // belongs to the log alone.
        for (const QLabel* label : {detail, Find<QLabel>(*h, gui::kTransferStep)})
            QVERIFY2(!HoldsEnglishWords(label->text() + label->toolTip(), board.Device()), qPrintable(label->text()));
        QVERIFY(h.prompts.TakeShown().isEmpty());  // a note, not an error box

        SetProgram(*h, kTwoLines);
        QTest::mouseClick(&Button(*h, gui::kStartDownloadButton), Qt::LeftButton);
        QTRY_VERIFY_WITH_TIMEOUT(Button(*h, gui::kStartDownloadButton).isEnabled(), 10000);
        QCOMPARE(h.prompts.TakeShown(), QStringList{QStringLiteral("29字節數據發送成功")});
        QCOMPARE(Text(*h, gui::kTransferStep), QStringLiteral("下載成功"));
        // A success clears the warning tooltip from the step line.
        QCOMPARE(Find<QLabel>(*h, gui::kTransferStep)->toolTip(), QString());
        // The warning stays in the log above the transfer's lines.
        QVERIFY(log->toPlainText().startsWith(warning));
        // The transfer's lines follow the warning at the end of the log.
        QVERIFY(log->toPlainText().endsWith(QStringLiteral("\n1\n2\n3\n4\n5:1")));

        // Opened again, it is said again.
        QTest::mouseClick(&Button(*h, gui::kClosePortButton), Qt::LeftButton);
        QTRY_VERIFY(Button(*h, gui::kOpenPortButton).isEnabled());
        OpenPort(*h, board.Device());
        QTRY_VERIFY(Button(*h, gui::kClosePortButton).isEnabled());
        QCOMPARE(Text(*h, gui::kTransferStep), QStringLiteral("注意：串口設置不完整"));
        // The log is not cleared between openings, so the warning appears twice.
        QCOMPARE(log->toPlainText().count(warning), 2);
    }

    void aDeviceThatIsNoSerialPortIsToldInTheProgramsWordsWithTheSystemsTextInTheLog() {
        Harness h;
        QVERIFY(h.exposed);
        // /dev/null exists but cannot be set up as a serial port.
        OpenPort(*h, QStringLiteral("/dev/null"));
        auto* log = Find<QPlainTextEdit>(*h, gui::kTransferLog);
        // The log starts with the system's text, with no RTS and DTR warning ahead of it, since
        // the port never opened.
        QTRY_VERIFY(log->toPlainText().startsWith(QStringLiteral("系統信息：")));  // right after the error box
        QCOMPARE(h.prompts.TakeShown(),
                 QStringList{QStringLiteral("無法打開串口 /dev/null：這個設備不是串口，或者不能按下載的要求設置")});
        QVERIFY(Button(*h, gui::kOpenPortButton).isEnabled());
        // Unlike the labels in the previous test, the log does hold the system's English text.
        QVERIFY2(HoldsEnglishWords(log->toPlainText(), QStringLiteral("/dev/null")), qPrintable(log->toPlainText()));
    }

    void aSilentBoardEndsInTheNoAnswerMessageAndTheWindowStaysUsable() {
        Harness h;
        QVERIFY(h.exposed);
        // silentAfterStep = 0 makes the board answer nothing from the first step on.
        PtyBoard board(FastBoard({.silentAfterStep = 0}));
        OpenPort(*h, board.Device());
        QTRY_VERIFY(Button(*h, gui::kClosePortButton).isEnabled());
        SetProgram(*h, kTwoLines);
        QTest::mouseClick(&Button(*h, gui::kStartDownloadButton), Qt::LeftButton);
        QTRY_VERIFY_WITH_TIMEOUT(Button(*h, gui::kStartDownloadButton).isEnabled(), 10000);
        const QStringList shown = h.prompts.TakeShown();
        QCOMPARE(shown.size(), 1);
        QVERIFY2(shown.first().startsWith(QStringLiteral("29字節數據發送失敗：控制板在3秒內沒有回應")),
                 qPrintable(shown.first()));
        // Nothing was sent: the board still holds its old program whole.
        QVERIFY2(!shown.first().contains(kMayBeIncomplete), qPrintable(shown.first()));
        // A silent board does not close the port; it stays open for another try.
        QVERIFY(Button(*h, gui::kClosePortButton).isEnabled());
        // The reason stays in the window, whole.
        auto* detail = Find<QLabel>(*h, gui::kTransferDetail);
        // The box's text ends with the detail label's text, so the reason can still be read after
        // the box is gone.
        QVERIFY2(shown.first().endsWith(detail->text()), qPrintable(detail->text()));
        QVERIFY(detail->heightForWidth(detail->width()) <= detail->height());
        // Closing by hand still works after the failure.
        QTest::mouseClick(&Button(*h, gui::kClosePortButton), Qt::LeftButton);
        QTRY_VERIFY(Button(*h, gui::kOpenPortButton).isEnabled());
        QVERIFY(!Button(*h, gui::kClosePortButton).isEnabled());
    }

    void portsThatCannotBeOpenedSayWhy() {
        Harness h;
        QVERIFY(h.exposed);
        // A path with nothing behind it gives the not-found message and leaves the port closed.
        OpenPort(*h, QStringLiteral("/dev/varnoki-no-such-port"));
        QTRY_COMPARE(Text(*h, gui::kPortStateLabel), QStringLiteral("串口沒有打開"));
        QCOMPARE(h.prompts.TakeShown(), QStringList{QStringLiteral("找不到串口 /dev/varnoki-no-such-port")});

        testboard::PseudoTerminal pty;
        // The test holds the pseudo-terminal open through a SerialLink of its own, so the window's
        // open fails as busy. The link is held until the function ends.
        const download::SerialLink heldElsewhere(pty.DevicePath());
        OpenPort(*h, pty.DevicePath());
        QTRY_COMPARE(Text(*h, gui::kPortStateLabel), QStringLiteral("串口沒有打開"));
        QCOMPARE(h.prompts.TakeShown(),
                 QStringList{QStringLiteral("串口 %1 正在被別的程序使用").arg(pty.DevicePath())});
        QVERIFY(Button(*h, gui::kOpenPortButton).isEnabled());
        QVERIFY(!Button(*h, gui::kClosePortButton).isEnabled());
    }

    void aHangUpMidTransferFailsShowsThePortClosedAndTheNextDownloadWorks() {
        Harness h;
        QVERIFY(h.exposed);
        // length is the image size that both the failed and the later download report.
        const QString program = LongProgram(30);
        const qsizetype length = ImageOf(program).size();
        {
            // hangUpAfterBlock = 1: the board hangs up once one block has arrived.
            PtyBoard board(FastBoard({.hangUpAfterBlock = 1}));
            OpenPort(*h, board.Device());
            QTRY_VERIFY(Button(*h, gui::kClosePortButton).isEnabled());
            SetProgram(*h, program);
            QTest::mouseClick(&Button(*h, gui::kStartDownloadButton), Qt::LeftButton);
            QTRY_VERIFY_WITH_TIMEOUT(Button(*h, gui::kStartDownloadButton).isEnabled(), 10000);
            const QStringList shown = h.prompts.TakeShown();
            QCOMPARE(shown.size(), 1);
            QVERIFY2(shown.first().startsWith(QString::number(length) +
                                              QStringLiteral("字節數據發送失敗：串口連接中斷（設備已拔出或已關閉）")),
                     qPrintable(shown.first()));
            // A block had gone: the board's program is part old, part new.
            QVERIFY2(shown.first().endsWith(QLatin1Char('\n') + kMayBeIncomplete), qPrintable(shown.first()));
            auto* detail = Find<QLabel>(*h, gui::kTransferDetail);
            QVERIFY2(shown.first().endsWith(detail->text()), qPrintable(detail->text()));
            QVERIFY(detail->heightForWidth(detail->width()) <= detail->height());
            // A hang-up closes the port, unlike a silent board.
            QVERIFY(Button(*h, gui::kOpenPortButton).isEnabled());
            QVERIFY(!Button(*h, gui::kClosePortButton).isEnabled());
            QVERIFY(Text(*h, gui::kPortStateLabel).contains(QStringLiteral("連接中斷")));
        }
        PtyBoard board;
        OpenPort(*h, board.Device());
        QTRY_VERIFY(Button(*h, gui::kClosePortButton).isEnabled());
        // No SetProgram here: the memo still holds the program from the failed attempt, and all of
        // it goes this time.
        QTest::mouseClick(&Button(*h, gui::kStartDownloadButton), Qt::LeftButton);
        QTRY_VERIFY_WITH_TIMEOUT(Button(*h, gui::kStartDownloadButton).isEnabled(), 10000);
        QCOMPARE(h.prompts.TakeShown(), QStringList{QString::number(length) + QStringLiteral("字節數據發送成功")});
        QCOMPARE(board.Session().image, ImageOf(program));
    }

    void linesLeftOutAreToldBeforeSendingAndAfter() {
        Harness h;
        QVERIFY(h.exposed);
        PtyBoard board;
        OpenPort(*h, board.Device());
        QTRY_VERIFY(Button(*h, gui::kClosePortButton).isEnabled());
        SetProgram(*h, QStringLiteral("10 REM \"VARNOKI\"\n\n15 PRINT \"HI\"\n20 REM \"BKX\"\n"));
        const QString question = QStringLiteral("程序中有1行格式不對，不會下載到控制板：\n第3行：");

        // The answer is queued before the click, since the question comes up during it. No means
        // nothing is sent.
        h.prompts.QueueAnswer(QMessageBox::No);
        QTest::mouseClick(&Button(*h, gui::kStartDownloadButton), Qt::LeftButton);
        QVERIFY(!h->Session().IsTransferring());
        QStringList shown = h.prompts.TakeShown();
        QCOMPARE(shown.size(), 1);
        QVERIFY2(shown.first().startsWith(question), qPrintable(shown.first()));

        h.prompts.QueueAnswer(QMessageBox::Yes);
        QTest::mouseClick(&Button(*h, gui::kStartDownloadButton), Qt::LeftButton);
        // After Yes, the transfer is already under way when the click returns.
        QVERIFY(h->Session().IsTransferring());
        QTRY_VERIFY_WITH_TIMEOUT(Button(*h, gui::kStartDownloadButton).isEnabled(), 10000);
        shown = h.prompts.TakeShown();
        // Two boxes: the question, then the result, which notes the one line left out.
        QCOMPARE(shown.size(), 2);
        QCOMPARE(shown.last(), QStringLiteral("29字節數據發送成功\n（程序中有1行格式不對，沒有下載）"));
        QCOMPARE(board.Session().image, ImageOf(kTwoLines));

        // Many lines left out: the first five are named.
        SetProgram(*h, QStringLiteral("10 REM \"VARNOKI\"\n") + QStringLiteral("bad\n").repeated(7));
        // No answer is queued this time. The only box shown is the question, and nothing is sent.
        QTest::mouseClick(&Button(*h, gui::kStartDownloadButton), Qt::LeftButton);
        shown = h.prompts.TakeShown();
        QCOMPARE(shown.size(), 1);
        QVERIFY2(shown.first().startsWith(QStringLiteral("程序中有7行")), qPrintable(shown.first()));
        QVERIFY(shown.first().contains(QStringLiteral("第6行")));
        QVERIFY(!shown.first().contains(QStringLiteral("第7行")));
        QVERIFY(shown.first().contains(QStringLiteral("……")));
        QVERIFY(!h->Session().IsTransferring());
    }

    void thePortBoxListsThePortsPresentAndPicksTheOneThatWorkedLast() {
        // The ports present on this machine, labelled as the port box labels them.
        const std::vector<download::PortChoice> present =
            download::PortChoices(download::PresentPorts(), download::PortsAreNumbered());
        if (present.empty()) QSKIP("this machine has no serial port to list");
        IsolateSettings();
        // The last port is remembered, so the box picking it shows that it follows the remembered
        // port rather than its first item.
        gui::PortBox::Remember(present.back().name);
        Harness h;
        QVERIFY(h.exposed);
        auto* box = Find<QComboBox>(*h, gui::kPortBox);
        QCOMPARE(box->count(), static_cast<int>(present.size()));
        QCOMPARE(box->itemText(0), present.front().label);
        QCOMPARE(box->currentData().toString(), present.back().name);
        // Opening the list lists afresh and keeps what is picked.
        box->showPopup();
        QCOMPARE(box->currentData().toString(), present.back().name);
        box->hidePopup();
        // Typed text wins over the list.
        OpenPort(*h, QStringLiteral("/dev/varnoki-typed"));
        QTRY_COMPARE(Text(*h, gui::kPortStateLabel), QStringLiteral("串口沒有打開"));
        // The error names the typed path, not the port picked in the list.
        QCOMPARE(h.prompts.TakeShown(), QStringList{QStringLiteral("找不到串口 /dev/varnoki-typed")});
    }

    void aLineThatGoesAwayWhileIdleShowsThePortClosed() {
        Harness h;
        QVERIFY(h.exposed);
        testboard::PseudoTerminal pty;
        // Opened by keyboard this time, rather than the way OpenPort uses by default.
        OpenPort(*h, pty.DevicePath(), By::Keyboard);
        QTRY_VERIFY(Button(*h, gui::kClosePortButton).isEnabled());
        // The line drops with no transfer running, so the window has to notice the loss by itself.
        pty.HangUp();
        QTRY_VERIFY(Button(*h, gui::kOpenPortButton).isEnabled());
        QVERIFY(!Button(*h, gui::kClosePortButton).isEnabled());
        auto* state = Find<QLabel>(*h, gui::kPortStateLabel);
        QVERIFY2(state->text().contains(QStringLiteral("連接中斷")), qPrintable(state->text()));
        // The state label's preferred width fits within its actual width, so the broken-connection
        // text is not cut off.
        QVERIFY2(state->sizeHint().width() <= state->width(), "the whole message can be read");
        // The loss is shown without any message box.
        QCOMPARE(h.prompts.TakeShown(), QStringList{});
    }

    void theToolbarButtonShowsTheWindowWithTheTextPaneAndThePortStaysOpenBetweenShowings() {
        auto window = ShowMainWindow();
        QVERIFY(window);
        // The main window's own download dialog, which the toolbar button shows modally. WhenModal
        // runs its lambda once the dialog is up.
        gui::DownloadWindow& dialog = window->Download();
        testboard::PseudoTerminal pty;
        Memo(*window).setPlainText(kTwoLines);
        QStringList memoShown;
        WhenModal(dialog, [&] {
            memoShown << Find<QPlainTextEdit>(dialog, gui::kProgramToSend)->toPlainText();
            // Edits the dialog's own copy of the text; the second showing proves the edit is not
            // kept.
            SetProgram(dialog, QStringLiteral("edited, never sent"));
            OpenPort(dialog, pty.DevicePath());
            QTRY_VERIFY(Button(dialog, gui::kClosePortButton).isEnabled());
            QTest::mouseClick(&Button(dialog, gui::kLeaveDownloadButton), Qt::LeftButton);
        });
        // Returns only after the lambda's click on the leave button has ended the modal dialog.
        ClickButton(*window, kDownloadButton);
        QVERIFY(!dialog.isVisible());
        // The dialog showed the main window's memo exactly as it was.
        QCOMPARE(memoShown, QStringList{kTwoLines});

        // Cleared in the main window; the dialog shows this empty text next, not its own earlier
        // edit.
        Memo(*window).clear();
        bool portShownOpen = false;
        WhenModal(dialog, [&] {
            memoShown << Find<QPlainTextEdit>(dialog, gui::kProgramToSend)->toPlainText();
            portShownOpen =
                Button(dialog, gui::kClosePortButton).isEnabled() && !Button(dialog, gui::kOpenPortButton).isEnabled();
            // An empty memo downloads nothing, silently.
            QTest::mouseClick(&Button(dialog, gui::kStartDownloadButton), Qt::LeftButton);
            // An empty memo: the click starts nothing.
            QVERIFY(!dialog.Session().IsTransferring());
            QTest::keyClick(&dialog, Qt::Key_Escape);
        });
        ClickButton(*window, kDownloadButton);
        // At the second showing, the port opened during the first was still open, and no box was
        // shown at either showing.
        QCOMPARE(memoShown, (QStringList{kTwoLines, QString()}));
        QVERIFY(portShownOpen);
        QCOMPARE(window->Prompter().TakeShown(), QStringList{});
    }

    void closingThePortDuringATransferEndsItAsFailed() {
        Harness h;
        QVERIFY(h.exposed);
        // A slow board leaves time to act while the transfer is running.
        PtyBoard board(SlowBoard());
        OpenPort(*h, board.Device());
        QTRY_VERIFY(Button(*h, gui::kClosePortButton).isEnabled());
        const QString program = LongProgram(200);
        const qsizetype length = ImageOf(program).size();
        SetProgram(*h, program);
        QTest::mouseClick(&Button(*h, gui::kStartDownloadButton), Qt::LeftButton);
        // Waits until at least two blocks are sent, so the board holds part of the new program.
        QTRY_VERIFY_WITH_TIMEOUT(Bar(*h).value() >= 2, 10000);
        QCOMPARE(Text(*h, gui::kTransferStep), QStringLiteral("正在發送程序…"));
        QVERIFY2(Text(*h, gui::kTransferDetail).contains(QStringLiteral("剩餘約")),
                 qPrintable(Text(*h, gui::kTransferDetail)));
        // The bar counts blocks: its maximum is the block count for the image's length.
        QCOMPARE(Bar(*h).maximum(), download::BlockCount(length));

        // Closing the port mid-transfer ends the transfer as a failure.
        QTest::mouseClick(&Button(*h, gui::kClosePortButton), Qt::LeftButton);
        QTRY_VERIFY(Button(*h, gui::kStartDownloadButton).isEnabled());
        QCOMPARE(h.prompts.TakeShown(),
                 QStringList{QString::number(length) + QStringLiteral("字節數據發送失敗：串口已關閉，下載沒有完成\n") +
                             kMayBeIncomplete});
        // Polled, because the buttons settle only after the transfer's end is reported.
        QTRY_VERIFY(Button(*h, gui::kOpenPortButton).isEnabled());
        QVERIFY(!Button(*h, gui::kClosePortButton).isEnabled());
        QCOMPARE(Text(*h, gui::kTransferStep), QStringLiteral("下載失敗"));
    }

    // Every way out, crossed with both answers, gives six rows.
    void leavingDuringATransferAsksFirst_data() {
        QTest::addColumn<Leave>("way");
        QTest::addColumn<bool>("stop");
        QTest::newRow("退出下載, No") << Leave::ExitButton << false;
        QTest::newRow("退出下載, Yes") << Leave::ExitButton << true;
        QTest::newRow("Escape, No") << Leave::Escape << false;
        QTest::newRow("Escape, Yes") << Leave::Escape << true;
        QTest::newRow("title bar, No") << Leave::TitleBarClose << false;
        QTest::newRow("title bar, Yes") << Leave::TitleBarClose << true;
    }

    // No keeps the window and the transfer; Yes stops the transfer, without a message box over the
    // main window later, and the port is open for the next download as it was before.
    void leavingDuringATransferAsksFirst() {
        QFETCH(Leave, way);
        QFETCH(bool, stop);
        Harness h;
        QVERIFY(h.exposed);
        PtyBoard board(SlowBoard());
        OpenPort(*h, board.Device());
        QTRY_VERIFY(Button(*h, gui::kClosePortButton).isEnabled());
        SetProgram(*h, LongProgram(200));
        QTest::mouseClick(&Button(*h, gui::kStartDownloadButton), Qt::LeftButton);
        // A block has gone, so a stop leaves the board's program incomplete.
        QTRY_VERIFY_WITH_TIMEOUT(Bar(*h).value() >= 1, 10000);
        QStringList endShown;
        bool detailFits = false;
        // Reads the labels at the moment the transfer reports its end, before anything later can
        // change them.
        connect(&h->Session(), &download::PortSession::finished, this, [&] {
            endShown << Text(*h, gui::kTransferStep) << Text(*h, gui::kTransferDetail);
            auto* detail = Find<QLabel>(*h, gui::kTransferDetail);
            detailFits = detail->heightForWidth(detail->width()) <= detail->height();
        });

        // Queued before leaving, since the question is asked during the leave call itself.
        h.prompts.QueueAnswer(stop ? QMessageBox::Yes : QMessageBox::No);
        LeaveBy(*h, way);
        QCOMPARE(h.prompts.TakeShown(), QStringList{kStopQuestion});
        if (!stop) {
            QVERIFY(h->isVisible());
            const int sent = Bar(*h).value();
            // The transfer keeps going: the bar moves past the value seen after No.
            QTRY_VERIFY_WITH_TIMEOUT(Bar(*h).value() > sent, 10000);
            QVERIFY(h->Session().IsTransferring());
            return;
        }
        // Yes hides the window at once. The transfer ends afterwards, so its end is polled.
        QVERIFY(!h->isVisible());
        QTRY_VERIFY(!h->Session().IsTransferring());
        QCOMPARE(endShown,
                 (QStringList{QStringLiteral("下載失敗"), QStringLiteral("下載已停止\n") + kMayBeIncomplete}));
        QVERIFY2(detailFits, "the reason and the advice can be read whole");
        // The session returns to Open on the same port; stopping did not close it.
        QTRY_COMPARE(h->Session().CurrentState(), download::PortSession::State::Open);
        QCOMPARE(h->Session().PortName(), board.Device());
        QVERIFY(Button(*h, gui::kClosePortButton).isEnabled());
        QVERIFY(!Button(*h, gui::kOpenPortButton).isEnabled());
        // The board saw the transfer given up, not completed.
        QCOMPARE(board.Session().end, BoardSession::End::Abandoned);
        // Nothing popped up when the transfer ended.
        QCOMPARE(h.prompts.TakeShown(), QStringList{});
        // Shown again, the window asks nothing more on leaving.
        h->show();
        // No transfer is running now, so leaving asks nothing.
        QTest::mouseClick(&Button(*h, gui::kLeaveDownloadButton), Qt::LeftButton);
        QVERIFY(!h->isVisible());
        QCOMPARE(h.prompts.TakeShown(), QStringList{});
    }

    void closingTheProgramDuringATransferCancelsItAndWaitsForIt() {
        auto window = ShowMainWindow();
        QVERIFY(window);
        gui::DownloadWindow& dialog = window->Download();
        PtyBoard board(SlowBoard());
        Memo(*window).setPlainText(LongProgram(200));
        WhenModal(dialog, [&] {
            OpenPort(dialog, board.Device());
            QTRY_VERIFY(Button(dialog, gui::kClosePortButton).isEnabled());
            QTest::mouseClick(&Button(dialog, gui::kStartDownloadButton), Qt::LeftButton);
            QTRY_VERIFY_WITH_TIMEOUT(Bar(dialog).value() >= 1, 10000);
            // The program ending takes the window away without a question, the transfer still running.
            dialog.hide();
        });
        // Returns once the hidden dialog's modal loop has ended, with the transfer still running.
        ClickButton(*window, kDownloadButton);
        QVERIFY(dialog.Session().IsTransferring());

        // Times the close: the main window must cancel the transfer and wait for it in under two
        // seconds.
        QElapsedTimer closing;
        closing.start();
        QVERIFY(window->close());
        // Destroying the window, and the session in it, is counted in the time.
        window.reset();
        QVERIFY2(closing.elapsed() < 2000, qPrintable(QString::number(closing.elapsed())));
        // The board saw the transfer given up.
        QCOMPARE(board.Session().end, BoardSession::End::Abandoned);
    }

private:
    // Made with the test object and removed with it. Its path serves as TMPDIR for the whole run.
    QTemporaryDir temp_;
};

// Runs DownloadWindowTest as this executable's test class.
VARNOKI_GUI_TEST_MAIN(DownloadWindowTest)
#include "test_download_window.moc"
