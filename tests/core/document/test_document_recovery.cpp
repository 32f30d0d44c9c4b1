#include <gtest/gtest.h>

#include <QDir>
#include <QTemporaryDir>

#include "core/document/recovery_copy.h"
#include "core/document/session.h"
#include "core/error.h"
#include "core/text/big5.h"
#include "document_test_support.h"

using namespace varnoki;
using namespace varnoki::document;
using test_support::AddBlock;

namespace {

// Everything of the chart that a document keeps, block by block (display texts are made from it).
std::vector<std::string> Blocks(const chart::Chart& chart) {
    std::vector<std::string> blocks;
    for (const chart::BlockEntry& block : chart.Blocks())
        blocks.push_back(std::to_string(block.shapeCode) + "\n" + std::string(block.record));
    return blocks;
}

}  // namespace

TEST(RecoveryCopy, KeepsTheDocumentNameTimeAndBytesAndReplacesThemWhole) {
    QTemporaryDir home;
    const RecoveryCopy copy(home.filePath("data/varnoki"));
    EXPECT_FALSE(copy.Read().has_value());

    const QDateTime at(QDate(2026, 12, 12), QTime(9, 41, 7, 250), Qt::OffsetFromUTC, 8 * 3600);
    const std::string bytes("<MERVANTO>\r\n\0\xa6\n</MERVANTO>\r\n", 26);
    copy.Write(bytes, QStringLiteral("/home/pupil/機器人.lcs"), at);
    auto read = copy.Read();
    ASSERT_TRUE(read.has_value());
    EXPECT_EQ(read->documentName, QStringLiteral("/home/pupil/機器人.lcs"));
    EXPECT_EQ(read->writtenAt, at);
    EXPECT_EQ(read->documentBytes, bytes);
    EXPECT_FALSE(copy.FilePath().startsWith(QStringLiteral("/home/pupil")));

    copy.Write("<MERVANTO/>\r\n", {}, at.addSecs(3));
    read = copy.Read();
    ASSERT_TRUE(read.has_value());
    EXPECT_TRUE(read->documentName.isEmpty());
    EXPECT_EQ(read->documentBytes, "<MERVANTO/>\r\n");
    EXPECT_EQ(QDir(home.filePath("data/varnoki")).entryList(QDir::Files), QStringList{"recovery.lcs-copy"})
        << "no temporary file is left beside the copy";

    copy.Remove();
    EXPECT_FALSE(copy.Read().has_value());
}

TEST(RecoveryCopy, AFileThatIsNotACopyIsNotOffered) {
    QTemporaryDir home;
    const RecoveryCopy copy(home.path());
    for (const std::string content :
         {"", "VARNOKI-RECOVERY 1\n", "VARNOKI-RECOVERY 2\n\n2026-12-12T09:00:00Z\n<MERVANTO/>",
          "VARNOKI-RECOVERY 1\nname\nyesterday\n<MERVANTO/>"}) {
        test_support::WriteBytes(copy.FilePath(), content);
        EXPECT_FALSE(copy.Read().has_value()) << content;
    }
}

TEST(DocumentSession, ARestoredChartIsTheOneCopiedAndCountsAsChanged) {
    chart::Chart original;
    DocumentSession originalSession(original, {});
    AddBlock(original, 11, {{"label", text::Big5("開始")}});
    AddBlock(original, 1, {{"mode", "1"}, {"wait", "0"}});
    AddBlock(original, 20, {{"command", chart::EscapeValue("A=A+1 <3")}});
    const std::string bytes = originalSession.DocumentBytesOfChart();

    chart::Chart restored;
    DocumentSession session(restored, {});
    session.New();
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
    AddBlock(chart, 5);
    const auto before = Blocks(chart);
    EXPECT_THROW(session.Restore("<MERVANTO>\r\n  <record>\r\n", QStringLiteral("x.lcs")), Error);
    EXPECT_EQ(Blocks(chart), before);
    EXPECT_TRUE(session.FileName().isEmpty());
}
