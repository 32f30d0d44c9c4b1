// A pupil's chart survives a crash: the recovery copy follows unsaved changes, goes when the chart is
// saved or left on purpose, and after a run killed outright the next start offers it and restores
// exactly the chart that was on screen.

#include <QApplication>
#include <QFile>
#include <QProcess>
#include <QTemporaryDir>
#include <cstdio>

#include "core/chart/record.h"
#include "core/document/recovery_copy.h"
#include "gui/app/start_up.h"
#include "gui/document/document_commands.h"
#include "main_window_fixture.h"
#include "qt_warnings.h"

using namespace varnoki;
using namespace varnoki::gui::testing;
using namespace std::chrono_literals;

namespace {

QString CopyIn(const QString& folder) { return document::RecoveryCopy(folder).FilePath(); }

std::string ChartBytes(gui::TForm1& window) { return window.Documents().Session().DocumentBytesOfChart(); }

void Print(const QByteArray& line) {
    std::fputs((line + '\n').constData(), stdout);
    std::fflush(stdout);
}

// The child the crash test starts and kills: the program as main() starts it, a few edits, then it
// waits, with its recovery copy written, to be killed.
int EditThenWaitToBeKilled() {
    auto window = ShowMainWindow();
    if (!window) return 2;
    gui::StartUp(*window, {});
    ClickPalette(*window, 1);
    chart::Chart& chart = window->Chart();
    // A record rewritten the way a dialog does it moves nothing on screen and must still be kept.
    chart.SetBlockRecord(chart.Blocks().at(0).object, chart::WriteRecord(1, {{"mode", "1"}, {"wait", "-1"}}));
    window->Chart().AppendBlock(11);
    chart.SetBlockRecord(chart.Blocks().at(1).object, chart::WriteRecord(11, {{"label", "LOOP"}}));
    chart.LayoutChain();
    const document::RecoveryCopy copy(gui::RecoveryFolder());
    const std::string onScreen = ChartBytes(*window);
    for (int tries = 0; tries < 200; ++tries) {
        const auto written = copy.Read();
        if (written && written->documentBytes == onScreen) {
            Print("CHART " + QByteArray::fromStdString(onScreen).toHex());
            Print("READY");
            QTest::qWait(60000);
            return 3;
        }
        QTest::qWait(100);
    }
    return 4;
}

// The next start: "恢復" is the answer; it says what it restored.
int StartAndRestore() {
    auto window = ShowMainWindow();
    if (!window) return 2;
    window->Prompter().QueueAnswer(QMessageBox::Yes);
    gui::StartUp(*window, {});
    Print("CHART " + QByteArray::fromStdString(ChartBytes(*window)).toHex());
    Print("MODIFIED " + QByteArray::number(window->Documents().Session().IsModified()));
    for (const QString& shown : window->Prompter().TakeShown()) Print("SHOWN " + shown.toUtf8().toHex());
    return 0;
}

struct ChildRun {
    QMap<QByteArray, QByteArrayList> lines;  // first word -> the rest of each line
};

void ReadLines(QProcess& child, ChildRun& run, const QByteArray& until) {
    for (;;) {
        while (child.canReadLine()) {
            const QByteArray line = child.readLine().trimmed();
            const qsizetype space = line.indexOf(' ');
            run.lines[line.left(space < 0 ? line.size() : space)] << (space < 0 ? QByteArray() : line.mid(space + 1));
        }
        if (run.lines.contains(until) || !child.waitForReadyRead(20000)) return;
    }
}

}  // namespace

class RecoveryTest : public QObject {
    Q_OBJECT

private slots:
    void init() { varnoki::gui::testing::FailOnQtWarnings(); }

    void theCopyFollowsUnsavedChangesAndGoesWhenSavedOrLeftOnPurpose() {
        QTemporaryDir data;
        auto window = ShowMainWindow();
        QVERIFY(window);
        QVERIFY(!window->Documents().KeepRecoveryCopies(data.path(), 20ms));
        QTest::qWait(100);
        QVERIFY2(!QFile::exists(CopyIn(data.path())), "an unchanged chart needs no copy");

        ClickPalette(*window, 5);
        QTRY_VERIFY(QFile::exists(CopyIn(data.path())));
        QCOMPARE(document::RecoveryCopy(data.path()).Read()->documentBytes, ChartBytes(*window));

        QTemporaryDir documents;
        window->Prompter().QueueFileName(documents.filePath("a.lcs"));
        ClickButton(*window, "SpeedButton4");
        QVERIFY2(!QFile::exists(CopyIn(data.path())), "saving removes the copy at once");
        QVERIFY2(!QDir(documents.path()).entryList(QDir::Files).contains("recovery.lcs-copy"),
                 "never beside the document");

        window->Chart().AppendBlock(1);
        window->Chart().LayoutChain();
        QTRY_VERIFY(QFile::exists(CopyIn(data.path())));
        QCOMPARE(document::RecoveryCopy(data.path()).Read()->documentName, documents.filePath("a.lcs"));
        window->Prompter().QueueAnswer(QMessageBox::Cancel);
        window->close();
        QVERIFY2(QFile::exists(CopyIn(data.path())), "a cancelled close leaves the chart, and its copy");
        window->Prompter().QueueAnswer(QMessageBox::No);
        window->close();
        QVERIFY2(!QFile::exists(CopyIn(data.path())), "leaving without saving on purpose removes the copy");
    }

    void aCopyTheUserDiscardsIsGone() {
        QTemporaryDir data;
        document::RecoveryCopy(data.path())
            .Write("<MERVANTO>\r\n</MERVANTO>\r\n", QStringLiteral("/x/robot.lcs"), QDateTime::currentDateTime());
        auto window = ShowMainWindow();
        QVERIFY(window);
        window->Prompter().QueueAnswer(QMessageBox::No);
        QVERIFY(!window->Documents().KeepRecoveryCopies(data.path(), 20ms));
        const QStringList shown = window->Prompter().TakeShown();
        QCOMPARE(shown.size(), 1);
        QVERIFY2(shown.first().contains(QStringLiteral("流程圖「/x/robot.lcs」")), qPrintable(shown.first()));
        QVERIFY(!QFile::exists(CopyIn(data.path())));
        QVERIFY(window->windowTitle().indexOf(QStringLiteral("robot.lcs")) < 0);
    }

    void aProgramKilledAfterEditsIsOfferedAndRestoresTheChartOnScreen() {
        QTemporaryDir home;
        QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
        environment.insert(QStringLiteral("XDG_DATA_HOME"), home.path());
        environment.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("offscreen"));

        QProcess editor;
        editor.setProcessEnvironment(environment);
        editor.start(QCoreApplication::applicationFilePath(), {QStringLiteral("--child-edit")});
        ChildRun edited;
        ReadLines(editor, edited, "READY");
        QVERIFY2(edited.lines.contains("READY"), editor.readAllStandardError().constData());
        editor.kill();  // SIGKILL: no close event, no clean-up
        QVERIFY(editor.waitForFinished(10000));
        QCOMPARE(editor.exitStatus(), QProcess::CrashExit);

        QProcess next;
        next.setProcessEnvironment(environment);
        next.start(QCoreApplication::applicationFilePath(), {QStringLiteral("--child-restore")});
        QVERIFY(next.waitForFinished(30000));
        ChildRun restored;
        ReadLines(next, restored, "MODIFIED");
        QCOMPARE(next.exitCode(), 0);
        QCOMPARE(restored.lines.value("CHART"), edited.lines.value("CHART"));
        QCOMPARE(restored.lines.value("MODIFIED"), QByteArrayList{"1"});
        const QByteArrayList shown = restored.lines.value("SHOWN");
        QCOMPARE(shown.size(), 1);
        const QString question = QString::fromUtf8(QByteArray::fromHex(shown.first()));
        QVERIFY2(question.contains(QStringLiteral("未命名的流程圖")) &&
                     question.contains(QDate::currentDate().toString(QStringLiteral("yyyy-MM-dd"))),
                 qPrintable(question));
    }
};

int main(int argc, char* argv[]) {
    EnsureRuntimeFolder();
    EnsureTestPlatform();
    ListenForQtWarningsOutsideTests();
    int result = 0;
    {
        QApplication application(argc, argv);
        QApplication::setApplicationName(QStringLiteral("varnoki"));
        const QStringList arguments = QApplication::arguments();
        if (arguments.contains(QStringLiteral("--child-edit"))) return EditThenWaitToBeKilled();
        if (arguments.contains(QStringLiteral("--child-restore"))) return StartAndRestore();
        RecoveryTest test;
        result = QTest::qExec(&test, argc, argv);
    }
    return ResultWithQtWarningsOutsideTests(result);
}

#include "test_recovery.moc"
