/*
 * Checks block notes end to end. WithNote, NoteOfRecord and EscapeNote keep any text as typed
 * inside a block's record, and SetBlockNote changes a chart's block. The note must survive the
 * parameter dialog's rewrite, save and open, undo, the clipboard and the recovery copy. Notes and
 * Records list the blocks in Chart::Blocks order, so whole charts compare at once. One test also
 * checks that notes change neither the generated program, nor the chart check, nor what blocks
 * show.
 */
#include <gtest/gtest.h>

#include <QTemporaryDir>

#include "chart_elements.h"
#include "core/chart/block_clip.h"
#include "core/chart/block_edit.h"
#include "core/chart/block_note.h"
#include "core/chart/elements.h"
#include "core/chart/kind_table.h"
#include "core/document/chart_check.h"
#include "core/document/chart_program.h"
#include "core/document/session.h"
#include "core/text/big5.h"
#include "document_test_support.h"

using namespace varnoki;
using chart::Kind;
using test_support::AddBlock;
using test_support::FileBytes;

namespace {

// Everything the reader would otherwise drop, merge or take for markup.
const std::string kAwkwardNote = text::Big5("  先「前進」").bytes() + "\r\n\ta<b && c  d &amp; \"e\" 'f' ";

// The patrol example, reached from the test data folder, serves as a real chart with more than
// five blocks.
const QString kPatrolExample = QStringLiteral(VARNOKI_TEST_DATA "/../../resources/examples/patrol_robot.lcs");

std::vector<std::string> Notes(const chart::Chart& chart) {
    std::vector<std::string> notes;
    // A record without a note gives an empty string, so every block has an entry.
    for (const chart::BlockEntry& block : chart.Blocks()) notes.push_back(chart::NoteOfRecord(block.record));
    return notes;
}

std::vector<std::string> Records(const chart::Chart& chart) {
    std::vector<std::string> records;
    for (const chart::BlockEntry& block : chart.Blocks()) records.emplace_back(block.record);
    return records;
}

}  // namespace

TEST(BlockNote, EveryNoteReadsBackAsTypedFromOneLineAfterTheKindsFields) {
    const std::string cases[] = {
        text::Big5("先往前走，碰到牆再轉彎").bytes(),
        "a<b & c>d",
        "line one\r\nline two\nline three",
        "\tindented\t",
        " leading blank",
        "   three leading, then  two   and three inside",
        "trailing blank ",
        "&amp; &#x41; &lt; written out",
        kAwkwardNote,
    };
    for (const std::string& note : cases) {
        SCOPED_TRACE(note);
        const std::string record = chart::WithNote(chart::BuildDefaultRecord(Kind::Drive), note);
        EXPECT_EQ(chart::NoteOfRecord(record), note);
        const std::string stored = chart::EscapeNote(note);
        // The stored form holds no '<', CR, LF or tab, so the note stays on one line and cannot
        // read as a tag.
        EXPECT_EQ(stored.find_first_of("<\r\n\t"), std::string::npos);
        // The note is the last field, after the Drive default's wait, indented two spaces and
        // ended by CRLF like the other fields.
        EXPECT_NE(record.find("  <wait>0</wait>\r\n  <note>" + stored + "</note>\r\n</CtrlNode>"), std::string::npos)
            << record;
    }
}

TEST(BlockNote, AnEmptyNoteIsNotWrittenAndRemovesTheOneThere) {
    const std::string plain = chart::BuildDefaultRecord(Kind::End);
    // An empty note leaves a note-less record unchanged, and removing a note gives back the exact
    // plain bytes.
    EXPECT_EQ(chart::WithNote(plain, ""), plain);
    const std::string noted = chart::WithNote(plain, "why");
    EXPECT_EQ(noted, std::string(xml::kDefaultDeclaration) +
                         "\r\n<CtrlNode type=\"14\">\r\n  <note>why</note>\r\n</CtrlNode>\r\n");
    EXPECT_EQ(chart::WithNote(noted, ""), plain);
    // Whatever the letter case of the one already there, one note is left.
    const std::string twice = chart::WithNote(
        "<CtrlNode type=\"5\"><wait>9</wait><NOTE>old</NOTE><x>1</x><note>older</note></CtrlNode>", "new");
    // Both the upper-case NOTE and the later note are removed, the other fields keep their order,
    // and the new note is written last, as WriteRecord lays it out.
    EXPECT_EQ(twice, chart::WriteRecord(Kind::Delay, {{"wait", "9"}, {"x", "1"}, {"note", "new"}}));
    EXPECT_EQ(chart::NoteOfRecord("<CtrlNode type=\"5\"><wait>9</wait>"), "");
}

TEST(BlockNote, SettingANoteChangesOnlyBlocksAndOnlyWhenItDiffers) {
    chart::Chart chart;
    const chart::ObjectId drive = AddBlock(chart, Kind::Drive, {{"mode", "3"}, {"wait", "500"}});
    const chart::ObjectId blank = chart.AppendBlock(Kind::SubroutineEnd);
    chart.SetBlockRecord(blank, "");
    chart.LayoutChain();

    // SetBlockNote reports whether the record changed, so the identical second call returns false;
    // the other fields stay, as the wait of 500 shows.
    EXPECT_TRUE(chart::SetBlockNote(chart, drive, "turn"));
    EXPECT_FALSE(chart::SetBlockNote(chart, drive, "turn"));
    EXPECT_EQ(chart::NoteOfObject(*chart.Flow().Find(drive)), "turn");
    EXPECT_EQ(chart::Record::Parse(chart.Flow().Find(drive)->customData).ReadInteger("wait", 0), 500);
    // A block whose record is empty takes its kind's default with the note.
    EXPECT_TRUE(chart::SetBlockNote(chart, blank, "end"));
    EXPECT_EQ(chart.Flow().Find(blank)->customData,
              chart::WithNote(chart::BuildDefaultRecord(Kind::SubroutineEnd), "end"));

    // The start shape is not a block, so no note is set and none is read back.
    EXPECT_FALSE(chart::SetBlockNote(chart, chart.StartShape(), "start"));
    EXPECT_EQ(chart::NoteOfObject(*chart.Flow().Find(chart.StartShape())), "");
}

// The dialog's OK writes the kind's fields afresh: the note stays, byte for byte, and any other field
// that is not the kind's own is dropped as before.
TEST(BlockNote, TheParameterDialogsRewriteKeepsTheNoteAndDropsForeignFields) {
    chart::Chart chart;
    const chart::ObjectId drive = chart.AppendBlock(Kind::Drive);
    chart.LayoutChain();
    chart.SetBlockRecord(drive,
                         "<CtrlNode type=\"1\"><extra>1</extra><mode>3</mode><note>a&#x20; b&amp;</note>"
                         "<wait>500</wait></CtrlNode>");
    // The values follow the kind row's field order, mode then wait; the note's stored text,
    // character references included, is copied rather than decoded and escaped again.
    const auto start = chart::BeginBlockEdit(chart, drive);
    ASSERT_TRUE(start);
    chart::ApplyBlockEdit(chart, drive, *start->kindRow, {2, 700}, {});
    EXPECT_EQ(chart.Flow().Find(drive)->customData,
              chart::WriteRecord(Kind::Drive, {{"mode", "2"}, {"wait", "700"}, {"note", "a&#x20; b&amp;"}}));
    EXPECT_EQ(chart::NoteOfObject(*chart.Flow().Find(drive)), "a  b&");

    // Once the note is cleared, the same edit writes the record with no note field at all.
    chart::SetBlockNote(chart, drive, "");
    chart::ApplyBlockEdit(chart, drive, *start->kindRow, {2, 700}, {});
    EXPECT_EQ(chart.Flow().Find(drive)->customData, chart::WriteRecord(Kind::Drive, {{"mode", "2"}, {"wait", "700"}}));
}

TEST(BlockNote, ANoteSurvivesSaveAndOpenByteForByte) {
    chart::Chart original;
    document::DocumentSession first(original, {});
    const chart::ObjectId label = AddBlock(original, Kind::Label, {{"label", "L1"}});
    AddBlock(original, Kind::Delay);
    const chart::ObjectId jump =
        AddBlock(original, Kind::ConditionalJump, {{"condition", chart::EscapeValue("A<3")}, {"label", "L1"}});
    original.LayoutChain();
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("notes.lcs"));
    // The first save comes before any note, so setting notes must mark the session modified and
    // the second save must clear that flag.
    first.Save(path);
    chart::SetBlockNote(original, label, text::Big5("迴圈從這裡開始").bytes());
    chart::SetBlockNote(original, jump, kAwkwardNote);
    EXPECT_TRUE(first.IsModified());
    first.Save(path);
    EXPECT_FALSE(first.IsModified());

    chart::Chart reopened;
    document::DocumentSession second(reopened, {});
    second.Open(path);
    // The delay had no note and reads back with an empty one.
    EXPECT_EQ(Notes(reopened), (std::vector<std::string>{text::Big5("迴圈從這裡開始").bytes(), "", kAwkwardNote}));
    EXPECT_EQ(Records(reopened), Records(original));
    // The block's shown text comes from its label field, not its note.
    EXPECT_EQ(reopened.Blocks()[0].text, text::Big5("標號:L1").bytes());
    const QString again = dir.filePath(QStringLiteral("again.lcs"));
    second.Save(again);
    // Saving the reopened chart gives the same file bytes as the first save.
    EXPECT_EQ(FileBytes(again), FileBytes(path));
}

// Notes on every block of the example change neither the program, nor what the check finds, nor
// what the blocks show.
TEST(BlockNote, AChartWithNotesGeneratesTheSameProgram) {
    chart::Chart chart;
    document::DocumentSession session(chart, {});
    session.Open(kPatrolExample);
    const std::vector<chart::BlockEntry> plain = chart.Blocks();
    ASSERT_GT(plain.size(), 5u);
    std::vector<QString> plainFindings;
    for (const document::Finding& finding : document::CheckChart(chart)) plainFindings.push_back(finding.Text());

    // The note adds text shaped like program statements, which still must not reach the program.
    for (const chart::BlockEntry& block : chart.Blocks())
        chart::SetBlockNote(chart, block.object, kAwkwardNote + "PRINT \"X\"\r\nGOTO 10");
    QTemporaryDir dir;
    const QString noted = dir.filePath(QStringLiteral("noted.lcs"));
    session.Save(noted);

    // The program is generated from both files on disk, so the comparison covers what saving
    // wrote.
    EXPECT_EQ(document::ProgramTextOfChartFile(noted), document::ProgramTextOfChartFile(kPatrolExample));
    std::vector<QString> notedFindings;
    for (const document::Finding& finding : document::CheckChart(chart)) notedFindings.push_back(finding.Text());
    EXPECT_EQ(notedFindings, plainFindings);
    chart::Chart reopened;
    document::DocumentSession(reopened, {}).Open(noted);
    const std::vector<chart::BlockEntry> shown = reopened.Blocks();
    ASSERT_EQ(shown.size(), plain.size());
    for (std::size_t i = 0; i < shown.size(); ++i) {
        EXPECT_EQ(shown[i].text, plain[i].text);
        // A note must not change the block's height either.
        EXPECT_EQ(shown[i].height, plain[i].height);
        EXPECT_EQ(chart::NoteOfRecord(shown[i].record), kAwkwardNote + "PRINT \"X\"\r\nGOTO 10");
    }
}

// Undo, the clipboard and the recovery copy carry records, and so notes.
TEST(BlockNote, UndoPasteAndTheRecoveryCopyKeepTheNote) {
    chart::Chart chart;
    document::DocumentSession session(chart, {});
    const chart::ObjectId drive = AddBlock(chart, Kind::Drive);
    chart.LayoutChain();
    chart::SetBlockNote(chart, drive, kAwkwardNote);
    // Two captured states act as undo points, and restoring them in turn checks both directions.
    const chart::ChartState noted = chart.CaptureState();

    chart::SetBlockNote(chart, drive, "changed");
    const chart::ChartState changed = chart.CaptureState();
    ASSERT_TRUE(chart.RestoreState(noted));
    EXPECT_EQ(Notes(chart), std::vector<std::string>{kAwkwardNote});
    ASSERT_TRUE(chart.RestoreState(changed));
    EXPECT_EQ(Notes(chart), std::vector<std::string>{"changed"});
    ASSERT_TRUE(chart.RestoreState(noted));

    const auto clip = chart::DecodeBlockClip(chart::EncodeBlockClip(*chart::ClipOfBlock(chart, drive)));
    ASSERT_TRUE(clip);
    chart::Chart other;
    // A spot is selected on the other chart before the block is pasted there.
    other.Flow().Select(test_support::SpotRectangle(other, 1));
    ASSERT_NE(chart::PasteBlock(other, *clip, {}), chart::kNoObject);
    EXPECT_EQ(Notes(other), std::vector<std::string>{kAwkwardNote});

    chart::Chart restored;
    document::DocumentSession restoring(restored, {});
    // The recovery copy is the session's document bytes, and restoring them into a fresh chart
    // must bring the note back.
    restoring.Restore(session.DocumentBytesOfChart(), {});
    EXPECT_EQ(Notes(restored), std::vector<std::string>{kAwkwardNote});
}
