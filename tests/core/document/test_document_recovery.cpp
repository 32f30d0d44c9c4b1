/*
 * Tests crash-recovery copies and restoring from them. RecoveryCopy writes and reads one file
 * holding a document's bytes, its document name and the time written. OwnRecoveryCopy gives each
 * running program a copy of its own in a shared folder. ClaimLeftBehindCopies offers, newest
 * first, the copies whose lock no running program on this computer holds; the lock file beside
 * each copy names a process number, application name and host. A claimed copy is not offered again
 * while its LeftBehindCopy lives, only Remove deletes a copy with its lock, and
 * DocumentSession::Restore loads copied bytes as a changed chart.
 */
#include <gtest/gtest.h>

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QProcess>
#include <QSysInfo>
#include <QTemporaryDir>

#include "core/document/recovery_copy.h"
#include "core/document/recovery_folder.h"
#include "core/document/session.h"
#include "core/error.h"
#include "core/text/big5.h"
#include "document_test_support.h"

using namespace varnoki;
using chart::Kind;
using namespace varnoki::document;
using test_support::AddBlock;

namespace {

// Everything of the chart that a document keeps, block by block (display texts are made from it).
std::vector<std::string> Blocks(const chart::Chart& chart) {
    // Shape code and raw record per block, so comparisons ignore display texts and layout.
    std::vector<std::string> blocks;
    for (const chart::BlockEntry& block : chart.Blocks())
        blocks.push_back(std::to_string(block.shapeCode) + "\n" + std::string(block.record));
    return blocks;
}

}  // namespace

TEST(RecoveryCopy, KeepsTheDocumentNameTimeAndBytesAndReplacesThemWhole) {
    QTemporaryDir home;
    const RecoveryCopy copy(home.filePath("data/varnoki/recovery-7.lcs-copy"));
    // The folder does not exist yet: Read gives nothing, and the first Write creates the folder.
    EXPECT_FALSE(copy.Read().has_value());

    const QDateTime at(QDate(2026, 12, 12), QTime(9, 41, 7, 250), Qt::OffsetFromUTC, 8 * 3600);
    // A NUL and a lone high byte sit inside; the explicit length of 26 keeps the string from
    // stopping at the NUL.
    const std::string bytes("<MERVANTO>\r\n\0\xa6\n</MERVANTO>\r\n", 26);
    copy.Write(bytes, QStringLiteral("/home/pupil/機器人.lcs"), at);
    auto read = copy.Read();
    ASSERT_TRUE(read.has_value());
    EXPECT_EQ(read->documentName, QStringLiteral("/home/pupil/機器人.lcs"));
    EXPECT_EQ(read->writtenAt, at);
    EXPECT_EQ(read->documentBytes, bytes);

    // An empty name and new bytes replace the whole copy, leaving nothing of the first write.
    copy.Write("<MERVANTO/>\r\n", {}, at.addSecs(3));
    read = copy.Read();
    ASSERT_TRUE(read.has_value());
    EXPECT_TRUE(read->documentName.isEmpty());
    EXPECT_EQ(read->documentBytes, "<MERVANTO/>\r\n");
    EXPECT_EQ(QDir(home.filePath("data/varnoki")).entryList(QDir::Files), QStringList{"recovery-7.lcs-copy"})
        << "no temporary file is left beside the copy";

    copy.Remove();
    EXPECT_FALSE(copy.Read().has_value());
}

TEST(RecoveryCopy, AFileThatIsNotACopyIsNotOffered) {
    QTemporaryDir home;
    const RecoveryCopy copy(home.filePath("recovery.lcs-copy"));
    // Read expects a header line, the name, an ISO time and then the document. A missing part,
    // header version 2 or a time that cannot be parsed each make Read give nothing.
    for (const std::string content :
         {"", "VARNOKI-RECOVERY 1\n", "VARNOKI-RECOVERY 2\n\n2026-12-12T09:00:00Z\n<MERVANTO/>",
          "VARNOKI-RECOVERY 1\nname\nyesterday\n<MERVANTO/>"}) {
        test_support::WriteBytes(copy.FilePath(), content);
        EXPECT_FALSE(copy.Read().has_value()) << content;
    }
}

// The charts of the copies offered, in the order offered.
std::vector<std::string> Offered(const std::vector<LeftBehindCopy>& copies) {
    std::vector<std::string> charts;
    // Chart() is the copy as read; only its document bytes are compared.
    for (const LeftBehindCopy& copy : copies) charts.push_back(copy.Chart().documentBytes);
    return charts;
}

TEST(RecoveryFolder, OnlyCopiesWhoseProgramIsGoneAreOfferedNewestFirstAndKeptUntilRemoved) {
    int argc = 1;
    char name[] = "test_document_recovery";
    char* argv[] = {name, nullptr};
    QCoreApplication application(argc, argv);  // a lock names the program that holds it
    QTemporaryDir folder;
    const QDateTime at(QDate(2026, 12, 12), QTime(9, 0), Qt::UTC);

    // While this object lives its lock is held, so its copy is never offered; other gets a
    // different file.
    auto running = std::make_unique<OwnRecoveryCopy>(folder.path());
    running->Copy().Write("running", {}, at.addSecs(50));
    const OwnRecoveryCopy other(folder.path());
    ASSERT_NE(other.Copy().FilePath(), running->Copy().FilePath()) << "every running program has a copy of its own";
    other.Copy().Write("other", {}, at.addSecs(60));
    // Copies whose lock nobody holds: crashed runs, and the single copy an older program kept.
    RecoveryCopy(folder.filePath("recovery-9-0000abcd.lcs-copy")).Write("older", {}, at);
    RecoveryCopy(folder.filePath("recovery.lcs-copy")).Write("single", {}, at.addSecs(10));
    RecoveryCopy(folder.filePath("recovery-9-1234abcd.lcs-copy")).Write("newest", {}, at.addSecs(20));

    {
        // Offered newest first by time written: newest at +20 s, single at +10 s and older at +0
        // s. The running and other copies, at +50 s and +60 s, are held and left out.
        std::vector<LeftBehindCopy> offered = ClaimLeftBehindCopies(folder.path());
        EXPECT_EQ(Offered(offered), (std::vector<std::string>{"newest", "single", "older"}));
        EXPECT_TRUE(ClaimLeftBehindCopies(folder.path()).empty()) << "a copy being offered is not offered twice";
        // Only single is removed; leaving the scope releases the claim on the rest without
        // deleting them.
        offered.at(1).Remove();
    }
    EXPECT_EQ(Offered(ClaimLeftBehindCopies(folder.path())), (std::vector<std::string>{"newest", "older"}))
        << "copies not removed stay for the next start";
    EXPECT_EQ(running->Copy().Read()->documentBytes, "running");

    running.reset();  // its program ended without removing its copy
    // The released copy, written at +50 s, now comes first.
    EXPECT_EQ(Offered(ClaimLeftBehindCopies(folder.path())), (std::vector<std::string>{"running", "newest", "older"}));
}

namespace {

// The lock a program with process `pid` on computer `host` holds over the copy at `copyPath`.
void WriteLock(const QString& copyPath, qint64 pid, const QString& host) {
    test_support::WriteBytes(
        copyPath + ".lock",
        QStringLiteral("%1\n%2\n%3\n").arg(pid).arg(QCoreApplication::applicationName(), host).toStdString());
}

std::string FileBytes(const QString& path) {
    QFile file(path);
    // A missing file reads as empty, so tests can compare files that may be gone.
    return file.open(QIODevice::ReadOnly) ? file.readAll().toStdString() : std::string();
}

// A process number that was in use and is no more.
qint64 EndedProcess() {
    QProcess process;
    process.start("true", {});
    process.waitForFinished();
    return process.processId() ? process.processId() : 999999;
}

}  // namespace

// A home folder on the school's server is the same on every computer: a copy left by a crash on one
// computer shows up on the next one the pupil logs in at, and the lock names the computer it came from.
TEST(RecoveryFolder, ACopyFromAnotherComputerIsOfferedNamingItAndLeftAsItIsUntilRemoved) {
    int argc = 1;
    char name[] = "test_document_recovery";
    char* argv[] = {name, nullptr};
    QCoreApplication application(argc, argv);
    QTemporaryDir folder;
    const QDateTime at(QDate(2026, 12, 13), QTime(10, 42), Qt::UTC);
    const QString crashedHere = folder.filePath("recovery-1-00000001.lcs-copy");
    const QString otherComputer = folder.filePath("recovery-2-00000002.lcs-copy");
    const QString runningHere = folder.filePath("recovery-3-00000003.lcs-copy");
    RecoveryCopy(crashedHere).Write("crashed here", {}, at);
    // A lock from this computer whose process has ended: the copy is offered with no computer
    // named.
    WriteLock(crashedHere, EndedProcess(), QSysInfo::machineHostName());
    RecoveryCopy(otherComputer).Write("crashed on lab-pc-07", {}, at.addSecs(60));
    // Whatever runs under that number here says nothing about lab-pc-07.
    WriteLock(otherComputer, QCoreApplication::applicationPid(), "lab-pc-07");
    RecoveryCopy(runningHere).Write("running here", {}, at.addSecs(120));
    // A lock held by this very process on this computer, so this copy is never offered.
    WriteLock(runningHere, QCoreApplication::applicationPid(), QSysInfo::machineHostName());
    // Bytes taken before claiming show that claiming leaves another computer's copy and lock, and
    // a live lock, untouched.
    const std::string otherCopyBytes = FileBytes(otherComputer);
    const std::string otherLockBytes = FileBytes(otherComputer + ".lock");
    const std::string runningLockBytes = FileBytes(runningHere + ".lock");

    const auto computers = [](const std::vector<LeftBehindCopy>& copies) {
        std::vector<std::string> names;
        for (const LeftBehindCopy& copy : copies) names.push_back(copy.OtherComputer().toStdString());
        return names;
    };
    {
        const std::vector<LeftBehindCopy> offered = ClaimLeftBehindCopies(folder.path());
        EXPECT_EQ(Offered(offered), (std::vector<std::string>{"crashed on lab-pc-07", "crashed here"}));
        // OtherComputer gives the lock's host for a foreign copy and is empty for this computer's
        // own.
        EXPECT_EQ(computers(offered), (std::vector<std::string>{"lab-pc-07", ""}));
    }  // put off until later
    EXPECT_EQ(FileBytes(otherComputer), otherCopyBytes);
    EXPECT_EQ(FileBytes(otherComputer + ".lock"), otherLockBytes) << "another computer's lock is never taken";
    EXPECT_EQ(FileBytes(runningHere + ".lock"), runningLockBytes);

    std::vector<LeftBehindCopy> again = ClaimLeftBehindCopies(folder.path());
    ASSERT_EQ(Offered(again), (std::vector<std::string>{"crashed on lab-pc-07", "crashed here"}));
    // Removing the foreign copy deletes both it and its lock, while the running copy stays.
    again.front().Remove();
    EXPECT_FALSE(QFile::exists(otherComputer));
    EXPECT_FALSE(QFile::exists(otherComputer + ".lock")) << "a discarded copy leaves no lock behind";
    EXPECT_TRUE(QFile::exists(runningHere));
}

TEST(DocumentSession, ARestoredChartIsTheOneCopiedAndCountsAsChanged) {
    chart::Chart original;
    DocumentSession originalSession(original, {});
    AddBlock(original, Kind::Label, {{"label", text::Big5("開始").bytes()}});
    AddBlock(original, Kind::Drive, {{"mode", "1"}, {"wait", "0"}});
    AddBlock(original, Kind::Expression, {{"command", chart::EscapeValue("A=A+1 <3")}});
    const std::string bytes = originalSession.DocumentBytesOfChart();

    chart::Chart restored;
    DocumentSession session(restored, {});
    session.New();
    // The session adopts the file name given to Restore and marks the chart modified so that
    // closing asks to save; the bytes come back unchanged.
    session.Restore(bytes, QStringLiteral("/tmp/robot.lcs"));
    EXPECT_EQ(Blocks(restored), Blocks(original));
    EXPECT_EQ(session.FileName(), QStringLiteral("/tmp/robot.lcs"));
    EXPECT_TRUE(session.IsModified());
    EXPECT_TRUE(session.Modified());
    EXPECT_TRUE(session.ShouldAskToSave());
    EXPECT_EQ(session.DocumentBytesOfChart(), bytes);
}

TEST(DocumentSession, ADamagedCopyIsRefusedAndTheChartStaysAsItWas) {
    chart::Chart chart;
    DocumentSession session(chart, {});
    session.New();
    AddBlock(chart, Kind::Delay);
    const auto before = Blocks(chart);
    // Bytes cut off inside the root are refused with Error, and neither the chart nor the file
    // name changes.
    EXPECT_THROW(session.Restore("<MERVANTO>\r\n  <record>\r\n", QStringLiteral("x.lcs")), Error);
    EXPECT_EQ(Blocks(chart), before);
    EXPECT_TRUE(session.FileName().isEmpty());
}
