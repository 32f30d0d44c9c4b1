// A pupil's chart survives a crash: the recovery copy follows every unsaved change, goes when the
// chart is saved or left on purpose; a running program's copy is never offered to another one, and
// after a run killed outright the next start offers it and restores exactly the chart on screen.

#include <QApplication>
#include <QDirIterator>
#include <QFile>
#include <QListWidget>
#include <QProcess>
#include <QPushButton>
#include <QScopeGuard>
#include <QTemporaryDir>
#include <cstdio>

#include "core/chart/record.h"
#include "core/document/recovery_folder.h"
#include "gui/app/start_up.h"
#include "gui/common/recovery_choice_dialog.h"
#include "gui/common/recovery_choice_names.h"
#include "gui/document/document_commands.h"
#include "main_window_fixture.h"
#include "qt_warnings.h"

using namespace varnoki;
using namespace varnoki::gui::testing;
using namespace std::chrono_literals;

namespace {

QStringList CopyFilesUnder(const QString& folder) {
    QStringList paths;
    QDirIterator files(folder, {QStringLiteral("*.lcs-copy")}, QDir::Files, QDirIterator::Subdirectories);
    while (files.hasNext()) paths << files.next();
    return paths;
}

// Every recovery copy under `folder`, held or not.
std::vector<document::RecoveredChart> CopiesUnder(const QString& folder) {
    std::vector<document::RecoveredChart> copies;
    for (const QString& path : CopyFilesUnder(folder))
        if (auto copy = document::RecoveryCopy(path).Read()) copies.push_back(std::move(*copy));
    return copies;
}

// The bytes of the one copy under `folder`; empty when there is none, or more than one.
std::string TheCopyUnder(const QString& folder) {
    const auto copies = CopiesUnder(folder);
    return copies.size() == 1 ? copies.front().documentBytes : std::string();
}

std::string ChartBytes(gui::MainWindow& window) { return window.Documents().Session().DocumentBytesOfChart(); }

// A document holding one block of `kind`, as a copy of it would.
std::string DocumentWith(chart::Kind kind) {
    chart::Chart chart;
    document::DocumentSession session(chart, {});
    session.New();
    chart.AppendBlock(kind);
    chart.LayoutChain();
    return session.DocumentBytesOfChart();
}

void Print(const QByteArray& line) {
    std::fputs((line + '\n').constData(), stdout);
    std::fflush(stdout);
}

// Waits until a copy holds the chart on screen (the program's own, when no other program wrote one).
bool CopyFollows(gui::MainWindow& window) {
    for (int tries = 0; tries < 200; ++tries) {
        for (const document::RecoveredChart& copy : CopiesUnder(gui::RecoveryFolder()))
            if (copy.documentBytes == ChartBytes(window)) return true;
        QTest::qWait(100);
    }
    return false;
}

// The child the crash test starts and kills: the program as main() starts it, a few edits, the last
// one after the first copy was written, then it waits to be killed.
int EditThenWaitToBeKilled() {
    auto window = ShowMainWindow();
    if (!window) return 2;
    gui::StartUp(*window, {});
    ClickPalette(*window, chart::Kind::Drive);
    chart::Chart& chart = window->Chart();
    // A record rewritten the way a dialog does it moves nothing on screen and must still be kept.
    chart.SetBlockRecord(chart.Blocks().at(0).object,
                         chart::WriteRecord(chart::Kind::Drive, {{"mode", "1"}, {"wait", "-1"}}));
    window->Chart().AppendBlock(chart::Kind::Label);
    chart.SetBlockRecord(chart.Blocks().at(1).object, chart::WriteRecord(chart::Kind::Label, {{"label", "LOOP"}}));
    chart.LayoutChain();
    if (!CopyFollows(*window)) return 4;
    // The same length as before: only the bytes tell the copy is behind.
    chart.SetBlockRecord(chart.Blocks().at(0).object,
                         chart::WriteRecord(chart::Kind::Drive, {{"mode", "2"}, {"wait", "-1"}}));
    if (!CopyFollows(*window)) return 5;
    Print("CHART " + QByteArray::fromStdString(ChartBytes(*window)).toHex());
    Print("READY");
    QTest::qWait(60000);
    return 3;
}

// A later start, as main() does it; with `restore` the newest copy offered is restored, else the
// offer (if any) is closed. It says what it was offered and what it shows.
int StartAndReport(bool restore) {
    auto window = ShowMainWindow();
    if (!window) return 2;
    if (restore) window->Prompter().QueueRecoveryChoice({0, {}});
    gui::StartUp(*window, {});
    Print("CHART " + QByteArray::fromStdString(ChartBytes(*window)).toHex());
    Print("MODIFIED " + QByteArray::number(window->Documents().Session().IsModified()));
    for (const QString& shown : window->Prompter().TakeShown()) Print("SHOWN " + shown.toUtf8().toHex());
    Print("DONE");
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

ChildRun RunToEnd(const QProcessEnvironment& environment, const char* mode) {
    QProcess child;
    child.setProcessEnvironment(environment);
    child.start(QCoreApplication::applicationFilePath(), {QString::fromLatin1(mode)});
    ChildRun run;
    ReadLines(child, run, "DONE");
    child.waitForFinished(30000);
    if (child.exitCode() != 0) run.lines["FAILED"] << child.readAllStandardError();
    return run;
}

void ClickItem(QListWidget& list, int row) {
    QTest::mouseClick(list.viewport(), Qt::LeftButton, Qt::NoModifier, list.visualItemRect(list.item(row)).center());
}

}  // namespace

class RecoveryTest : public QObject {
    Q_OBJECT

private slots:
    void init() { varnoki::gui::testing::FailOnQtWarnings(); }

    void theCopyFollowsEveryChangeAndGoesWhenSavedOrLeftOnPurpose() {
        QTemporaryDir data;
        auto window = ShowMainWindow();
        QVERIFY(window);
        QVERIFY(!window->Documents().KeepRecoveryCopies(data.path(), 20ms));
        QTest::qWait(100);
        QVERIFY2(CopiesUnder(data.path()).empty(), "an unchanged chart needs no copy");

        ClickPalette(*window, chart::Kind::Drive);
        QTRY_COMPARE(TheCopyUnder(data.path()), ChartBytes(*window));
        // Changes made once a copy exists; the first keeps the length of the copy as it was.
        chart::Chart& chart = window->Chart();
        const chart::ObjectId drive = chart.Blocks().at(0).object;
        const std::vector<std::function<void()>> edits = {
            [&] {
                chart.SetBlockRecord(drive, chart::WriteRecord(chart::Kind::Drive, {{"mode", "1"}, {"wait", "-1"}}));
            },
            [&] {
                chart.SetBlockRecord(drive, chart::WriteRecord(chart::Kind::Drive, {{"mode", "2"}, {"wait", "-1"}}));
            },
            [&] {
                chart.AppendBlock(chart::Kind::Label);
                chart.LayoutChain();
            },
        };
        for (const auto& edit : edits) {
            const std::string before = TheCopyUnder(data.path());
            edit();
            QVERIFY(ChartBytes(*window) != before);
            QTRY_COMPARE(TheCopyUnder(data.path()), ChartBytes(*window));
        }

        QTemporaryDir documents;
        window->Prompter().QueueFileName(documents.filePath("a.lcs"));
        ClickButton(*window, kSaveChartAsButton);
        QVERIFY2(CopiesUnder(data.path()).empty(), "saving removes the copy at once");
        QVERIFY2(CopiesUnder(documents.path()).empty(), "never beside the document");

        chart.AppendBlock(chart::Kind::Drive);
        chart.LayoutChain();
        QTRY_COMPARE(TheCopyUnder(data.path()), ChartBytes(*window));
        QCOMPARE(CopiesUnder(data.path()).front().documentName, documents.filePath("a.lcs"));
        window->Prompter().QueueAnswer(QMessageBox::Cancel);
        window->close();
        QVERIFY2(!CopiesUnder(data.path()).empty(), "a cancelled close leaves the chart, and its copy");
        window->Prompter().QueueAnswer(QMessageBox::No);
        window->close();
        QVERIFY2(CopiesUnder(data.path()).empty(), "leaving without saving on purpose removes the copy");
        QCOMPARE(QDir(data.path()).entryList(QDir::Files), QStringList());
    }

    void copiesLeftBehindAreOfferedNewestFirstAndThoseNotChosenStay() {
        QTemporaryDir data;
        const QDateTime now = QDateTime::currentDateTime();
        struct Left {
            const char* file;
            chart::Kind kind;
            QString name;
            QDateTime at;
        };
        // The single copy of an older program is offered like the others.
        const std::vector<Left> left = {
            {"recovery.lcs-copy", chart::Kind::Delay, QStringLiteral("/x/舊的.lcs"), now.addSecs(-120)},
            {"recovery-1-aaaaaaaa.lcs-copy", chart::Kind::LoopHead, QString(), now.addSecs(-60)},
            {"recovery-2-bbbbbbbb.lcs-copy", chart::Kind::Drive, QStringLiteral("/x/robot.lcs"), now},
        };
        for (const Left& copy : left)
            document::RecoveryCopy(data.filePath(copy.file)).Write(DocumentWith(copy.kind), copy.name, copy.at);

        auto window = ShowMainWindow();
        QVERIFY(window);
        window->Prompter().QueueRecoveryChoice({1, {0}});
        QVERIFY(window->Documents().KeepRecoveryCopies(data.path(), 20ms));
        const QStringList shown = window->Prompter().TakeShown();
        QCOMPARE(shown.size(), 1);
        const QStringList rows = shown.first().split(QLatin1Char('\n')).mid(2);
        const QStringList expected = {QStringLiteral("流程圖「/x/robot.lcs」"), QStringLiteral("未命名的流程圖"),
                                      QStringLiteral("流程圖「/x/舊的.lcs」")};
        QCOMPARE(rows.size(), expected.size());
        for (int row = 0; row < rows.size(); ++row) {
            QVERIFY2(rows.at(row).startsWith(expected.at(row)), qPrintable(shown.first()));
            QVERIFY2(rows.at(row).contains(left.at(2 - row).at.toString(QStringLiteral("yyyy-MM-dd HH:mm:ss"))),
                     qPrintable(rows.at(row)));
        }
        QCOMPARE(ChartBytes(*window), DocumentWith(chart::Kind::LoopHead));
        QVERIFY(window->Documents().Session().IsModified());
        QVERIFY2(StatusLine(*window).contains(QStringLiteral("下次啟動程序時再列出")), qPrintable(StatusLine(*window)));

        // The discarded and the restored copy are gone; the restored chart is in this program's copy.
        std::vector<document::LeftBehindCopy> stayed = document::ClaimLeftBehindCopies(data.path());
        QCOMPARE(stayed.size(), std::size_t{1});
        QCOMPARE(stayed.front().Chart().documentName, QStringLiteral("/x/舊的.lcs"));
        stayed.clear();
        QCOMPARE(CopiesUnder(data.path()).size(), std::size_t{2});

        // The next start: throwing the last one away leaves nothing to offer.
        auto next = ShowMainWindow();
        QVERIFY(next);
        next->Prompter().QueueRecoveryChoice({-1, {0}});
        QVERIFY(!next->Documents().KeepRecoveryCopies(data.path(), 20ms));
        QCOMPARE(next->Prompter().TakeShown().size(), 1);
        QCOMPARE(StatusLine(*next), QStringLiteral("已捨棄恢復副本。"));
        QVERIFY(document::ClaimLeftBehindCopies(data.path()).empty());
        QVERIFY(!QFile::exists(data.filePath("recovery.lcs-copy")));
    }

    // A pupil whose program crashed on one computer logs in at another: the copy in the home folder on
    // the server is offered, saying where and when it was made, and is left alone unless chosen.
    void aCopyFromAnotherComputerIsOfferedWithItsNameAndLeftUntilChosen() {
        QTemporaryDir data;
        const QString copy = data.filePath(QStringLiteral("recovery-7-0000abcd.lcs-copy"));
        const QDateTime at(QDate(2026, 12, 13), QTime(10, 42));
        document::RecoveryCopy(copy).Write(DocumentWith(chart::Kind::Delay), QStringLiteral("/home/pupil/robot.lcs"),
                                           at);
        {
            QFile lock(copy + QStringLiteral(".lock"));
            QVERIFY(lock.open(QIODevice::WriteOnly));
            lock.write(QByteArray::number(QCoreApplication::applicationPid()) + "\nvarnoki\nlab-pc-07\n");
        }
        const auto bytes = [](const QString& path) {
            QFile file(path);
            return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
        };
        const QByteArray copyBytes = bytes(copy);
        const QByteArray lockBytes = bytes(copy + QStringLiteral(".lock"));

        auto window = ShowMainWindow();
        QVERIFY(window);
        window->Prompter().QueueRecoveryChoice({-1, {}});
        QVERIFY(!window->Documents().KeepRecoveryCopies(data.path(), 20ms));
        const QStringList shown = window->Prompter().TakeShown();
        QCOMPARE(shown.size(), 1);
        QVERIFY2(shown.first().contains(
                     QStringLiteral("流程圖「/home/pupil/robot.lcs」，在電腦 lab-pc-07 上，12 月 13 日 10:42")),
                 qPrintable(shown.first()));
        QVERIFY2(shown.first().contains(QStringLiteral("那台電腦上的程序可能還開著它")), qPrintable(shown.first()));
        QCOMPARE(bytes(copy), copyBytes);
        QCOMPARE(bytes(copy + QStringLiteral(".lock")), lockBytes);

        // Restored at the next start: the chart is on screen, and the copy and its lock are gone.
        auto next = ShowMainWindow();
        QVERIFY(next);
        next->Prompter().QueueRecoveryChoice({0, {}});
        QVERIFY(next->Documents().KeepRecoveryCopies(data.path(), 20ms));
        QCOMPARE(ChartBytes(*next), DocumentWith(chart::Kind::Delay));
        QVERIFY(!QFile::exists(copy));
        QVERIFY(!QFile::exists(copy + QStringLiteral(".lock")));
    }

    void theListRestoresTheChosenCopyDiscardsOthersAndKeepsTheRest() {
        const QStringList rows = {QStringLiteral("甲"), QStringLiteral("乙"), QStringLiteral("丙")};
        {
            gui::RecoveryChoiceDialog dialog(nullptr, QStringLiteral("?"), rows);
            dialog.show();
            QVERIFY(QTest::qWaitForWindowExposed(&dialog));
            auto& list = *dialog.findChild<QListWidget*>(kRecoveryCopiesList);
            QTest::mouseClick(dialog.findChild<QPushButton*>(kRecoveryDiscardButton), Qt::LeftButton);
            QCOMPARE(list.count(), 2);
            QCOMPARE(list.selectedItems().value(0)->text(), rows.at(1));
            ClickItem(list, 1);
            QTest::mouseClick(dialog.findChild<QPushButton*>(kRecoveryRestoreButton), Qt::LeftButton);
            QCOMPARE(dialog.result(), int(QDialog::Accepted));
            QCOMPARE(dialog.Choice().restore, 2);
            QCOMPARE(dialog.Choice().discard, QList<int>{0});
        }
        {
            gui::RecoveryChoiceDialog dialog(nullptr, QStringLiteral("?"), rows);
            dialog.show();
            QVERIFY(QTest::qWaitForWindowExposed(&dialog));
            QTest::keyClick(&dialog, Qt::Key_Escape);
            QVERIFY(!dialog.isVisible());
            QCOMPARE(dialog.Choice().restore, -1);
            QVERIFY2(dialog.Choice().discard.isEmpty(), "closing keeps every copy");
        }
    }

    void aRunningProgramsCopyIsNotOfferedUntilItIsKilled() {
        QTemporaryDir home;
        QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
        environment.insert(QStringLiteral("XDG_DATA_HOME"), home.path());
        environment.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("offscreen"));

        QProcess editor;
        editor.setProcessEnvironment(environment);
        editor.start(QCoreApplication::applicationFilePath(), {QStringLiteral("--child-edit")});
        const auto stopEditor = qScopeGuard([&] {
            editor.kill();
            editor.waitForFinished(10000);
        });
        ChildRun edited;
        ReadLines(editor, edited, "READY");
        QVERIFY2(edited.lines.contains("READY"), editor.readAllStandardError().constData());
        const std::string editorsCopy = TheCopyUnder(home.path());
        const QStringList editorsFile = CopyFilesUnder(home.path());
        QCOMPARE(QByteArray::fromStdString(editorsCopy).toHex(), edited.lines.value("CHART").value(0));

        const ChildRun second = RunToEnd(environment, "--child-start");
        QVERIFY2(!second.lines.contains("FAILED"), second.lines.value("FAILED").value(0).constData());
        QVERIFY2(!second.lines.contains("SHOWN"), "a running program's chart is not offered as a crashed one");
        QCOMPARE(TheCopyUnder(home.path()), editorsCopy);

        editor.kill();  // SIGKILL: no close event, no clean-up
        QVERIFY(editor.waitForFinished(10000));
        QCOMPARE(editor.exitStatus(), QProcess::CrashExit);

        const ChildRun restored = RunToEnd(environment, "--child-restore");
        QVERIFY2(!restored.lines.contains("FAILED"), restored.lines.value("FAILED").value(0).constData());
        QCOMPARE(restored.lines.value("CHART"), edited.lines.value("CHART"));
        QCOMPARE(restored.lines.value("MODIFIED"), QByteArrayList{"1"});
        const QByteArrayList shown = restored.lines.value("SHOWN");
        QCOMPARE(shown.size(), 1);
        const QString offer = QString::fromUtf8(QByteArray::fromHex(shown.first()));
        QVERIFY2(offer.contains(QStringLiteral("未命名的流程圖")) &&
                     offer.contains(QDate::currentDate().toString(QStringLiteral("yyyy-MM-dd"))),
                 qPrintable(offer));
        QVERIFY2(!QFile::exists(editorsFile.value(0)), "a restored copy is gone");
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
        if (arguments.contains(QStringLiteral("--child-start"))) return StartAndReport(false);
        if (arguments.contains(QStringLiteral("--child-restore"))) return StartAndReport(true);
        RecoveryTest test;
        result = QTest::qExec(&test, argc, argv);
    }
    CheckLeaksOnceThreadsSettle();
    return ResultWithQtWarningsOutsideTests(result);
}

#include "test_recovery.moc"
