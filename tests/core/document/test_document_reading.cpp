/*
 * Tests DocumentSession::Open: which records become blocks, each block's kind, display text and
 * height, how records are rewritten, how opening signals the flow model, and the errors raised for
 * unreadable files. Shown reduces a block to its kind, UTF-8 display text and height, so a whole
 * chart compares in one EXPECT_EQ. Field reads one named value back from a block's stored record.
 */
#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include "core/chart/kind_table.h"
#include "core/chart/record.h"
#include "core/document/session.h"
#include "core/error.h"
#include "core/text/big5.h"
#include "document_test_support.h"

using namespace varnoki;
using chart::Kind;
using test_support::AddBlock;
using test_support::DocumentFixture;

namespace {

struct Shown {
    Kind kind;
    std::string text;  // UTF-8
    int height;
    // Defaulted equality and the printer below let EXPECT_EQ compare and print vectors of Shown.
    bool operator==(const Shown&) const = default;
};

std::ostream& operator<<(std::ostream& out, const Shown& s) {
    return out << "{" << chart::NumberOf(s.kind) << ", " << s.text << ", " << s.height << "}";
}

std::vector<Shown> ShownBlocks(const chart::Chart& chart) {
    std::vector<Shown> shown;
    for (const chart::BlockEntry& block : chart.Blocks()) {
        // Display texts are stored as Big5 and decoded here to compare with UTF-8 literals.
        shown.push_back({block.Kind(), text::Big5ToUnicode(text::Big5View(block.text)).toStdString(), block.height});
    }
    return shown;
}

std::string Field(const chart::BlockEntry& block, const char* name) {
    return chart::Record::Parse(block.record).ReadText(name);
}

}  // namespace

// A document from another tool opens into the program's kinds, texts and heights: a label showing
// its name gets height 40, the rest 32. Values keep trailing blanks, as wait's "10 " shows.
TEST(DocumentReading, ForeignDocumentIsReadLikeTheProgramsOwn) {
    chart::Chart chart;
    document::DocumentSession(chart, {}).Open(DocumentFixture("foreign.lcs"));
    const std::vector<Shown> expected{
        {Kind::Drive, "直行", 32}, {Kind::Label, "標號:start here", 40}, {Kind::Jump, "無條件跳轉", 32}};
    EXPECT_EQ(ShownBlocks(chart), expected);

    const std::vector<chart::BlockEntry> blocks = chart.Blocks();
    EXPECT_EQ(Field(blocks[0], "mode"), "2");
    EXPECT_EQ(Field(blocks[0], "wait"), "10 ");
    EXPECT_EQ(Field(blocks[2], "label"), "start here");
    // The record is copied as the program writes it, whatever the other tool's quotes and case.
    EXPECT_EQ(blocks[0].record,
              "<?xml version=\"1.0\" encoding=\"iso-8859-1\"?>\r\n<CtrlNode type=\"1\">\r\n  <mode>2</mode>\r\n"
              "  <wait>10 </wait>\r\n</CtrlNode>\r\n");
}

// The fixture's records of no real kind and its empty wrappers are dropped; the three Delay blocks
// left keep their file order, with wait 1, 2 and 3.
TEST(DocumentReading, RecordsOfNoRealKindAndEmptyWrappersAreSkipped) {
    chart::Chart chart;
    document::DocumentSession(chart, {}).Open(DocumentFixture("skipped_types.lcs"));
    const std::vector<chart::BlockEntry> blocks = chart.Blocks();
    ASSERT_EQ(blocks.size(), 3u);
    for (std::size_t i = 0; i < blocks.size(); ++i) {
        EXPECT_EQ(blocks[i].Kind(), Kind::Delay);
        EXPECT_EQ(Field(blocks[i], "wait"), std::to_string(i + 1));
    }
}

TEST(DocumentReading, FiveKindsShowTheirParameter) {
    chart::Chart chart;
    const std::vector<std::string> words{"hello", "", "bye"};
    // Voice indices look words up in this list, so index 2 gives "bye". An empty word at index 1,
    // like a label without a name, keeps the plain text at height 32.
    document::DocumentSession(chart, words).Open(DocumentFixture("display_texts.lcs"));
    // Decoded the same way ShownBlocks decodes, so the expected text holds whatever character
    // those Big5 bytes give.
    const std::string command = "表達式:A=A+1&" + text::Big5ToUnicode(text::Big5View("\xB1\x40")).toStdString();
    const std::vector<Shown> expected{
        {Kind::Label, "標號:迴圈", 40},
        {Kind::Label, "標號", 32},
        {Kind::Expression, command, 40},
        {Kind::SubroutineStart, "子程序開始:sing", 40},
        {Kind::Call, "調用子程序:sing", 40},
        {Kind::Voice, "語音模塊", 32},  // the word of index 1 is empty: nothing changes
        {Kind::Voice, "語音: 7", 40},   // beyond the list: the number
        {Kind::Voice, "語音: bye", 40},
        {Kind::Voice, "語音: -1", 40},  // no index at all
    };
    EXPECT_EQ(ShownBlocks(chart), expected);
}

// Open must fill the flow model with one layoutReset and no objectAdded signals. It must leave the
// same tags, positions and heights as a chart built by hand and laid out once.
TEST(DocumentReading, OpenLaysOutOnceLikeAChartBuiltByHand) {
    chart::Chart byHand;
    AddBlock(byHand, Kind::Drive);
    AddBlock(byHand, Kind::Label, {{"label", "a"}});
    // The hand-built label gets the named height here to match what Open gives it.
    byHand.SetBlockHeight(byHand.Blocks()[1].object, chart::kNamedBlockHeight);
    byHand.LayoutChain();

    chart::Chart opened;
    int resets = 0;
    int added = 0;
    QObject::connect(&opened.Flow(), &chart::FlowModel::layoutReset, [&] { ++resets; });
    QObject::connect(&opened.Flow(), &chart::FlowModel::objectAdded, [&] { ++added; });
    document::DocumentSession(opened, {}).Open(DocumentFixture("example.lcs"));
    EXPECT_EQ(resets, 1);
    EXPECT_EQ(added, 0);

    ASSERT_EQ(opened.Flow().Objects().size(), byHand.Flow().Objects().size());
    auto mine = opened.Flow().Objects().begin();
    for (const chart::FlowObject& theirs : byHand.Flow().Objects()) {
        EXPECT_EQ(mine->tag, theirs.tag);
        EXPECT_EQ(mine->left, theirs.left);
        EXPECT_EQ(mine->top, theirs.top);
        EXPECT_EQ(mine->height, theirs.height);
        ++mine;
    }
}

// Opening a document with no records drops the Drive added before, and the session is then empty
// and unmodified.
TEST(DocumentReading, RootWithoutRecordsIsAChartWithoutBlocks) {
    chart::Chart chart;
    AddBlock(chart, Kind::Drive);
    document::DocumentSession session(chart, {});
    session.Open(DocumentFixture("empty.lcs"));
    EXPECT_TRUE(session.IsEmptyChart());
    EXPECT_FALSE(session.IsModified());
}

TEST(DocumentReading, UnreadableFilesNameTheFileAndWhy) {
    struct Case {
        const char* file;
        const char* expected;  // besides the file name
    };
    const Case cases[] = {
        {"text_in_prolog.lcs", "第 0 字節"}, {"lt_in_label.lcs", "字節"},
        {"no_such_file.lcs", "無法打開"},    {"", "0 字節"},
        {"  \r\n", "沒有任何元素"},          {"<?xml version=\"1.0\" encoding=\"iso-8859-1\"?>\r\n", "沒有任何元素"},
    };
    QTemporaryDir dir;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.file);
        chart::Chart chart;
        QString path = DocumentFixture(c.file);
        // An entry not ending in .lcs is file content to write, not a fixture name.
        if (!std::string_view(c.file).ends_with(".lcs")) {
            // Written here: a file that holds no element at all.
            path = dir.filePath("no_element.lcs");
            QFile file(path);
            ASSERT_TRUE(file.open(QIODevice::WriteOnly));
            file.write(c.file);
        }
        try {
            document::DocumentSession(chart, {}).Open(path);
            FAIL() << "opened";
        } catch (const Error& e) {
            const std::string message = e.what();
            // Every message names the file by its native path and includes the case's reason.
            EXPECT_NE(message.find(QDir::toNativeSeparators(path).toStdString()), std::string::npos) << message;
            EXPECT_NE(message.find(c.expected), std::string::npos) << message;
        }
    }
}
