/*
 * Drives a DocumentSession bound to a chart through New, Open, Save and TakeSnapshot. It checks
 * which edits count as modifications, when the session asks to save, and that a failed open or
 * save leaves the chart, file name, snapshot and file on disk as they were. It also checks the
 * markup scan of record values and the file extension test. The session reads the chart it was
 * given, so edits made straight on the chart show up in IsModified and ShouldAskToSave without
 * telling the session.
 */
#include <gtest/gtest.h>
#include <sys/resource.h>

#include <QDir>
#include <QTemporaryDir>
#include <csignal>

#include "core/chart/record.h"
#include "core/document/keepable_values.h"
#include "core/document/session.h"
#include "core/error.h"
#include "core/text/big5.h"
#include "document_test_support.h"

using namespace varnoki;
using chart::Kind;
using test_support::AddBlock;
using test_support::DocumentFixture;
using test_support::FileBytes;
using test_support::WriteBytes;

namespace {

// Lets the process write files of at most `bytes` bytes; a write beyond fails like a full disk.
class FileSizeLimit {
public:
    // Lowers only the soft limit and keeps the hard one, saving the old pair so the destructor can
    // put it back.
    explicit FileSizeLimit(rlim_t bytes) {
        // With SIGXFSZ ignored, a write past the limit returns an error instead of ending the test
        // process.
        std::signal(SIGXFSZ, SIG_IGN);
        getrlimit(RLIMIT_FSIZE, &saved_);
        const rlimit limited{bytes, saved_.rlim_max};
        setrlimit(RLIMIT_FSIZE, &limited);
    }
    // Restores the saved limits; SIGXFSZ stays ignored after this.
    ~FileSizeLimit() { setrlimit(RLIMIT_FSIZE, &saved_); }

private:
    rlimit saved_{};
};

// Returns the message of an Error thrown by the action, or an empty string when the action returns
// normally; other exceptions reach the test unchanged.
std::string Message(const std::function<void()>& action) {
    try {
        action();
    } catch (const Error& e) {
        return e.what();
    }
    return {};
}

}  // namespace

// IsModified compares the chart with the last snapshot taken by New or TakeSnapshot, and reports
// true while no snapshot exists.
TEST(DocumentSession, OnlyChangesToTheDocumentCountAsModifications) {
    chart::Chart chart;
    document::DocumentSession session(chart, {});
    EXPECT_TRUE(session.IsModified()) << "no snapshot has been taken yet";
    session.New();
    EXPECT_FALSE(session.IsModified());

    const chart::ObjectId block = AddBlock(chart, Kind::Drive);
    EXPECT_TRUE(session.IsModified());
    session.TakeSnapshot();
    EXPECT_FALSE(session.IsModified());

    chart.MoveObjectTree(block, 300, 400);
    chart.SetBlockText(block, "moved");
    EXPECT_FALSE(session.IsModified()) << "positions and shape texts are not part of the document";

    // The record bytes are copied so that writing them back shows the comparison is on content,
    // not on whether an edit happened.
    const std::string record(chart.Blocks()[0].record);
    chart.SetBlockRecord(block, chart::WriteRecord(Kind::Drive, {{"mode", "1"}, {"wait", "0"}}));
    EXPECT_TRUE(session.IsModified());
    chart.SetBlockRecord(block, record);
    EXPECT_FALSE(session.IsModified());

    chart.RemoveBlock(block);
    EXPECT_TRUE(session.IsModified());
}

// A chart with no blocks never asks. An untitled chart with blocks always asks, even right after a
// snapshot. A named one asks only while Modified is true.
TEST(DocumentSession, AsksToSaveExceptForEmptyOrUnchangedNamedCharts) {
    QTemporaryDir dir;
    const QString path = dir.filePath("robot.lcs");
    chart::Chart chart;
    document::DocumentSession session(chart, {});
    EXPECT_FALSE(session.ShouldAskToSave()) << "an empty chart never asks";

    const chart::ObjectId block = AddBlock(chart, Kind::Drive);
    session.TakeSnapshot();
    EXPECT_TRUE(session.ShouldAskToSave()) << "an untitled chart with blocks always asks";
    // Modified is false here although the session asks, so the untitled rule does not rest on
    // Modified.
    EXPECT_FALSE(session.Modified());
    EXPECT_EQ(session.SaveQuestion().toStdString(), "流程圖文件的內容已經被更改,\r\n是否保存更改?");

    session.Save(path);
    EXPECT_FALSE(session.ShouldAskToSave());
    chart.SetBlockRecord(block, chart::WriteRecord(Kind::Drive, {{"mode", "2"}, {"wait", "5"}}));
    EXPECT_TRUE(session.ShouldAskToSave());
    EXPECT_TRUE(session.Modified());
    // Once the chart has a file name, the question puts the path in place of %1.
    EXPECT_EQ(session.SaveQuestion(), QString::fromUtf8("流程圖文件%1的內容已經被更改,\r\n是否保存更改?").arg(path));

    // With no blocks left, the empty rule wins over the changed, named state.
    chart.RemoveBlock(block);
    EXPECT_FALSE(session.ShouldAskToSave()) << "named, changed, but empty";
}

TEST(DocumentSession, NewStartsAnUntitledEmptyChart) {
    chart::Chart chart;
    document::DocumentSession session(chart, {});
    // New must drop the opened blocks and name and take a fresh snapshot.
    session.Open(DocumentFixture("example.lcs"));
    session.New();
    EXPECT_TRUE(session.IsEmptyChart());
    EXPECT_TRUE(session.FileName().isEmpty());
    EXPECT_FALSE(session.IsModified());
    EXPECT_FALSE(session.Modified());
}

TEST(DocumentSession, FailedOpenLeavesChartNameAndSnapshotAsTheyWere) {
    QTemporaryDir dir;
    const QString path = dir.filePath("mine.lcs");
    chart::Chart chart;
    document::DocumentSession session(chart, {});
    session.Open(DocumentFixture("example.lcs"));
    session.Save(path);
    // The added Delay makes the session modified and brings the count checked below to three.
    AddBlock(chart, Kind::Delay, {{"wait", "9"}});

    // Each open fails before anything changes, so the count, name and modified state from before
    // the attempt must hold after every case.
    for (const char* unreadable : {"lt_in_label.lcs", "text_in_prolog.lcs", "no_such_file.lcs"}) {
        SCOPED_TRACE(unreadable);
        EXPECT_THROW(session.Open(DocumentFixture(unreadable)), Error);
        EXPECT_EQ(chart.BlockCount(), 3);
        EXPECT_EQ(session.FileName(), path);
        EXPECT_TRUE(session.IsModified());
    }
    // The original design saved an emptied chart over the previous document at this point.
    session.Save(session.FileName());
    // Opening the saved path in a fresh session shows that all three blocks reached the file.
    chart::Chart reopened;
    document::DocumentSession(reopened, {}).Open(path);
    EXPECT_EQ(reopened.BlockCount(), 3);
}

TEST(DocumentSession, SaveThatFailsWhileWritingKeepsThePreviousFile) {
    QTemporaryDir dir;
    const QString path = dir.filePath("robot.lcs");
    const std::string previous = FileBytes(DocumentFixture("example.lcs"));
    WriteBytes(path, previous);

    chart::Chart chart;
    // Five hundred Drive blocks make the saved text exceed the 4096-byte limit below, so the write
    // fails partway.
    for (int i = 0; i < 500; ++i) AddBlock(chart, Kind::Drive);
    document::DocumentSession session(chart, {});
    session.TakeSnapshot();
    // The End added after the snapshot keeps the session modified, so the final check shows a
    // failed save does not clear that state.
    AddBlock(chart, Kind::End);
    {
        FileSizeLimit limit(4096);
        // The error message must name the target file.
        EXPECT_NE(Message([&] { session.Save(path); }).find("robot.lcs"), std::string::npos);
    }
    EXPECT_EQ(FileBytes(path), previous);
    EXPECT_EQ(QDir(dir.path()).entryList(QDir::Files), QStringList{"robot.lcs"}) << "no temporary file is left";
    // The chart was never named, and a failed save does not adopt the path it was given.
    EXPECT_TRUE(session.FileName().isEmpty());
    EXPECT_TRUE(session.IsModified());
}

// Each case puts a '<' in a typed field. The message must name the second block by position and
// kind and show the '<'. The file written beforehand must keep its bytes, and the session stays
// unnamed.
TEST(DocumentSession, TypedNamesAndTextsHoldingALessThanSignAreRefusedBeforeWriting) {
    struct Case {
        Kind kind;
        chart::RecordFields fields;
        const char* named;
    };
    const Case cases[] = {
        {Kind::Label, {{"label", "a<b"}}, "第 2 個模塊「標號」"},
        {Kind::Jump, {{"label", "<x/>"}}, "第 2 個模塊「無條件跳轉」"},
        {Kind::SubroutineStart, {{"sub", "a<!--b-->"}}, "第 2 個模塊「子程序開始」"},
        {Kind::Call, {{"sub", "x</sub><sub>y"}}, "第 2 個模塊「調用子程序」"},
        {Kind::Melody, {{"key", "0"}, {"keycmd", "0"}, {"content", "A4<"}}, "第 2 個模塊「發音」"},
        {Kind::Drive, {{"mode", "2"}, {"wait", "<5"}}, "第 2 個模塊「直行」"},
        {Kind::Turn, {{"mode", "2"}, {"wait", "5</wait>"}}, "第 2 個模塊「轉向」"},
    };
    QTemporaryDir dir;
    const QString path = dir.filePath("robot.lcs");
    for (const Case& c : cases) {
        SCOPED_TRACE(c.named);
        WriteBytes(path, "previous");
        chart::Chart chart;
        // A Delay first and an End last make the case's block number 2 in the message.
        AddBlock(chart, Kind::Delay);
        AddBlock(chart, c.kind, c.fields);
        AddBlock(chart, Kind::End);
        document::DocumentSession session(chart, {});
        const std::string message = Message([&] { session.Save(path); });
        EXPECT_NE(message.find(c.named), std::string::npos) << message;
        EXPECT_NE(message.find("<"), std::string::npos) << message;
        EXPECT_EQ(FileBytes(path), "previous");
        EXPECT_TRUE(session.FileName().isEmpty());
    }
}

// HoldsMarkupInValue must report false for every record here: escaped values, other markup
// characters in typed fields, Big5 bytes, a '<' inside an attribute value and a quote inside a
// foreign element's name.
TEST(DocumentSession, ValuesThatStayValuesAreKept) {
    // Escaped fields may hold anything; the typed ones anything but "<".
    const std::string records[] = {
        chart::BuildDefaultRecord(Kind::End),
        chart::BuildDefaultRecord(Kind::Servo),
        chart::WriteRecord(Kind::ConditionalJump,
                           {{"condition", chart::EscapeValue("A<B")}, {"label", chart::EscapeValue("<L>")}}),
        chart::WriteRecord(Kind::Expression, {{"command", chart::EscapeValue("IF A<>B THEN 10")}}),
        chart::WriteRecord(Kind::Label, {{"label", "a&b \"c\" 'd' > e"}}),
        chart::WriteRecord(Kind::Label, {{"label", text::Big5("迴圈").bytes()}}),
        "<?xml version=\"1.0\"?>\r\n<CtrlNode type=\"5\" note='a<b'>\r\n  <wait>1</wait>\r\n</CtrlNode>\r\n",
        // A quote in a foreign element's name is part of the name, not the start of a value.
        "<?xml version=\"1.0\"?>\r\n<CtrlNode type=\"11\">\r\n  <a\"b>x</a\"b>\r\n  <c>1</c>\r\n</CtrlNode>\r\n",
        "<?xml version=\"1.0\"?>\r\n<CtrlNode type=\"11\">\r\n  <a\"b/>\r\n  <c>1</c>\r\n</CtrlNode>\r\n",
    };
    for (const std::string& record : records) EXPECT_FALSE(document::HoldsMarkupInValue(record)) << record;
}

// Only the last suffix of the final path component counts, compared without regard to case; a
// folder ending in .lcs or a longer suffix does not qualify.
TEST(DocumentSession, DocumentExtensionIgnoresLetterCase) {
    const std::pair<const char*, bool> cases[] = {
        {"/home/pupil/robot.lcs", true}, {"ROBOT.LCS", true}, {"a.b/robot.Lcs", true},      {"robot.txt", false},
        {"robot.lcs.txt", false},        {"robot", false},    {"/home/x.lcs/robot", false}, {"robot.lcsx", false},
    };
    for (const auto& [path, expected] : cases) {
        EXPECT_EQ(document::HasDocumentExtension(QString::fromUtf8(path)), expected) << path;
    }
}
