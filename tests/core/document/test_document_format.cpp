/*
 * Tests the document writer: BuildDocument fills an xml::Document from a chart, DocumentBytes
 * serialises it, and DocumentSession::Save writes those bytes to a file. Output is compared byte
 * for byte, pinning the declaration, the root element, CRLF line ends and two-space indentation. A
 * save-open-save round trip checks that records and shape codes survive and that opening rebuilds
 * display texts and heights. The session also repeats the prolog of the last opened document, and
 * a failed save changes neither its file name nor its modified state.
 */
#include <gtest/gtest.h>

#include <QDir>
#include <QTemporaryDir>

#include "core/chart/kind_table.h"
#include "core/chart/record.h"
#include "core/document/document.h"
#include "core/document/session.h"
#include "core/error.h"
#include "core/text/big5.h"
#include "document_test_support.h"

using namespace varnoki;
using chart::Kind;
using test_support::AddBlock;
using test_support::DocumentFixture;
using test_support::FileBytes;

namespace {

// A fresh tree and no session, so the bytes depend on the chart alone and carry the default
// declaration shown in the empty-chart test.
std::string BytesOf(const chart::Chart& chart) {
    xml::Document tree;
    document::BuildDocument(chart, tree);
    return document::DocumentBytes(tree);
}

// One block of every kind with values that exercise the record text: Big5, "&", quotes, blanks,
// escaped fields, negative numbers, an empty text.
void AddEveryKind(chart::Chart& chart) {
    // Big5 bytes, as records hold names; the reopened display texts are compared as Big5 too.
    const std::string name = text::Big5("迴圈").bytes();
    AddBlock(chart, Kind::Drive, {{"mode", "3"}, {"wait", "A&B"}});
    AddBlock(chart, Kind::Turn, {{"mode", "2"}, {"wait", "'5'"}});
    AddBlock(chart, Kind::StartMotors, {{"motorL", "-255"}, {"motorR", "255"}});
    AddBlock(chart, Kind::StopMotors, {{"mode", "1"}});
    AddBlock(chart, Kind::Delay, {{"wait", "1000"}});
    AddBlock(chart, Kind::Melody, {{"key", "2"}, {"keycmd", "-1"}, {"content", "A4B8"}});
    AddBlock(chart, Kind::LoopHead, {{"times", "32767"}, {"var", "25"}});
    AddBlock(chart, Kind::Label, {{"label", name}});
    AddBlock(chart, Kind::LoopTail, {{"var", "25"}});
    // Left unescaped: the &, double quotes and single quotes must come back unchanged, which the
    // record comparison after reopening checks.
    AddBlock(chart, Kind::Jump, {{"label", "a&b \"c\" 'd'"}});
    AddBlock(chart, Kind::ConditionalJump,
             {{"condition", chart::EscapeValue("A<>\"B\"")}, {"label", chart::EscapeValue(name)}});
    AddBlock(chart, Kind::Led, {{"led", "5"}});
    AddBlock(chart, Kind::PortDirection, {{"ddr", "3"}, {"data", "255"}});
    AddBlock(chart, Kind::PortInput, {{"var", "1"}, {"port", "2"}});
    AddBlock(chart, Kind::PortOutput, {{"port", "3"}, {"data", "7"}});
    AddBlock(chart, Kind::Servo,
             {{"data1", "1"}, {"data2", "2"}, {"data3", "3"}, {"data4", "4"}, {"data5", "5"}, {"speed", "9"}});
    AddBlock(chart, Kind::Expression, {{"command", chart::EscapeValue("PRINT \"" + name + "\"")}});
    AddBlock(chart, Kind::SwitchSensor, {{"var", "4"}, {"index", "1"}});
    AddBlock(chart, Kind::AnalogSensor, {{"var", "5"}, {"index", "2"}});
    AddBlock(chart, Kind::SubroutineStart, {{"sub", "sing"}});
    AddBlock(chart, Kind::SubroutineEnd);
    AddBlock(chart, Kind::Call, {{"sub", "sing"}});
    // Index 3 picks the fourth word of the session's word list, and the round trip checks the text
    // that results.
    AddBlock(chart, Kind::Voice, {{"index", "3"}});
    AddBlock(chart, Kind::End);
    // Positions are laid out once, after every block is added.
    chart.LayoutChain();
}

}  // namespace

// Both paths, BuildDocument with DocumentBytes and a session's Save, must give the fixture's
// bytes, so Save adds nothing for a session that opened no document.
TEST(DocumentFormat, DriveAndLabelChartIsWrittenByteForByte) {
    chart::Chart chart;
    AddBlock(chart, Kind::Drive);
    AddBlock(chart, Kind::Label, {{"label", "a"}});
    const std::string expected = FileBytes(DocumentFixture("example.lcs"));
    EXPECT_EQ(BytesOf(chart), expected);

    QTemporaryDir dir;
    const QString path = dir.filePath("example.lcs");
    document::DocumentSession session(chart, {});
    session.Save(path);
    EXPECT_EQ(FileBytes(path), expected);
}

TEST(DocumentFormat, ChartWithoutBlocksIsTheDeclarationAndAnEmptyRoot) {
    chart::Chart chart;
    EXPECT_EQ(BytesOf(chart), "<?xml version=\"1.0\" encoding=\"iso-8859-1\"?>\r\n<MERVANTO/>\r\n");
}

// A record set by hand keeps its element and attribute names, its attribute order and its
// single-quoted attribute; the writer only reindents it under <record>. An empty record is written
// as an empty <any/> element.
TEST(DocumentFormat, RecordIsCopiedWithItsOwnNamesAttributesAndOrder) {
    chart::Chart chart;
    const chart::ObjectId block = chart.AppendBlock(Kind::Delay);
    chart.SetBlockRecord(block, "<Node b=\"2\" type=\"5\" a='x\"y'><Wait>7</Wait><extra><deep>1</deep></extra></Node>");
    const chart::ObjectId unnamed = chart.AppendBlock(Kind::End);
    chart.SetBlockRecord(unnamed, "");
    EXPECT_EQ(BytesOf(chart),
              "<?xml version=\"1.0\" encoding=\"iso-8859-1\"?>\r\n<MERVANTO>\r\n  <record>\r\n"
              "    <Node b=\"2\" type=\"5\" a='x\"y'>\r\n      <Wait>7</Wait>\r\n      <extra>\r\n"
              "        <deep>1</deep>\r\n      </extra>\r\n    </Node>\r\n  </record>\r\n"
              "  <record>\r\n    <any/>\r\n  </record>\r\n</MERVANTO>\r\n");
}

TEST(DocumentFormat, SaveOpenSaveGivesTheSameChainAndTheSameBytes) {
    chart::Chart original;
    AddEveryKind(original);
    QTemporaryDir dir;
    const QString first = dir.filePath("first.lcs");
    const QString second = dir.filePath("second.lcs");
    const std::vector<std::string> words{"zero", "one", "two", text::Big5("三").bytes()};
    document::DocumentSession(original, words).Save(first);

    chart::Chart reopened;
    document::DocumentSession session(reopened, words);
    session.Open(first);
    session.Save(second);
    // A second save after reopening must equal the first byte for byte.
    EXPECT_EQ(FileBytes(second), FileBytes(first));

    const std::vector<chart::BlockEntry> before = original.Blocks();
    const std::vector<chart::BlockEntry> after = reopened.Blocks();
    ASSERT_EQ(after.size(), before.size());
    for (std::size_t i = 0; i < before.size(); ++i) {
        SCOPED_TRACE(i);
        EXPECT_EQ(after[i].shapeCode, before[i].shapeCode);
        EXPECT_EQ(after[i].record, before[i].record);
    }
    // Indices follow AddEveryKind: 7 is the Label, 16 the Expression and 22 the Voice.
    EXPECT_EQ(after[7].text, text::Big5("標號:迴圈").bytes());
    EXPECT_EQ(after[16].text, text::Big5("表達式:PRINT \"迴圈\"").bytes());
    EXPECT_EQ(after[22].text, text::Big5("語音: 三").bytes());
    // A block that shows a parameter is taller than one that shows its kind alone.
    EXPECT_EQ(after[22].height, chart::kNamedBlockHeight);
    EXPECT_EQ(after[0].height, chart::kBlockHeight);
}

TEST(DocumentFormat, SavesRepeatThePrologOfTheDocumentOpenedLast) {
    struct Case {
        const char* opened;
        std::string firstLines;
    };
    const Case cases[] = {
        {"no_encoding.lcs", "<?xml version=\"1.0\"?>\r\n<MERVANTO>\r\n"},
        {"prolog_kept.lcs",
         "<?xml version=\"1.0\" encoding=\"big5\" standalone=\"yes\"?>\r\n<!-- class 3B -->\r\n<MERVANTO>"},
        {"foreign.lcs", "<?xml version=\"1.0\" encoding=\"big5\"?>\r\n<MERVANTO>\r\n"},
        {"empty.lcs", "<?xml version=\"1.0\" encoding=\"iso-8859-1\"?>\r\n<MERVANTO/>\r\n"},
    };
    QTemporaryDir dir;
    chart::Chart chart;
    document::DocumentSession session(chart, {});
    // One session serves all cases, so each Open replaces the prolog left by the case before,
    // including the empty document's default one.
    for (const Case& c : cases) {
        SCOPED_TRACE(c.opened);
        session.Open(DocumentFixture(c.opened));
        const QString saved = dir.filePath("saved.lcs");
        session.Save(saved);
        EXPECT_TRUE(FileBytes(saved).starts_with(c.firstLines)) << FileBytes(saved);
        // New keeps the prolog; only the next Open replaces it.
        session.New();
        session.Save(saved);
        // Only the part before the root is compared, since the new empty chart changes the root.
        EXPECT_TRUE(FileBytes(saved).starts_with(c.firstLines.substr(0, c.firstLines.find("<MERVANTO"))));
    }
}

TEST(DocumentFormat, UnwritableTargetRaisesAnErrorNamingTheFile) {
    QTemporaryDir dir;
    const QString path = dir.filePath("missing-folder/chart.lcs");
    chart::Chart chart;
    AddBlock(chart, Kind::Drive);
    document::DocumentSession session(chart, {});
    // The session is unmodified after TakeSnapshot, and the failed Save is expected to leave it so
    // and to keep no file name.
    session.TakeSnapshot();
    try {
        session.Save(path);
        FAIL() << "saved into a missing folder";
    } catch (const Error& e) {
        // The message must carry the path with the platform's separators.
        EXPECT_NE(std::string(e.what()).find(QDir::toNativeSeparators(path).toStdString()), std::string::npos)
            << e.what();
    }
    EXPECT_TRUE(session.FileName().isEmpty());
    EXPECT_FALSE(session.IsModified());
}
