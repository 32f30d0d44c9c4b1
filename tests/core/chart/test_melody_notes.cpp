#include <gtest/gtest.h>

#include "core/chart/melody_notes.h"

using namespace varnoki::chart::melody;

namespace {

std::vector<int> Offered(int range) {
    std::vector<int> pitches;
    for (int pitch = -1; pitch <= kRest + 1; ++pitch)
        if (pitch != kRest && Offers(range, pitch)) pitches.push_back(pitch);
    return pitches;
}

NoteList ListOf(std::string_view content, int selected) {
    NoteList list;
    list.SetContent(content);
    list.Select(selected);
    return list;
}

}  // namespace

TEST(MelodyWindow, EachRangeOffersItsFifteenPitchesAndNoOther) {
    for (int range = 0; range < kRangeCount; ++range) {
        SCOPED_TRACE(range);
        const std::vector<int> pitches = Offered(range);
        ASSERT_EQ(pitches.size(), 15u);
        EXPECT_EQ(pitches.front(), range + 1);
        EXPECT_EQ(pitches.back(), range + 15);
        EXPECT_TRUE(Offers(range, kRest));
    }
    EXPECT_EQ(Offered(7).back(), kHighestPitch);
}

// A range that is none of the eight never reaches for a pitch 0 or beyond the top note: it offers
// the rest alone.
TEST(MelodyWindow, AnUnknownRangeOffersOnlyTheRest) {
    for (int range : {-1, 8, 9, 1000}) {
        SCOPED_TRACE(range);
        EXPECT_TRUE(Offered(range).empty());
        EXPECT_TRUE(Offers(range, kRest));
        EXPECT_EQ(NoteCode(kRest, range, 0), "01");
        EXPECT_EQ(NoteCode(8, range, 0), std::nullopt);
    }
}

TEST(MelodyNoteCode, PitchWithinTheWindowAndQuarterBeats) {
    struct Row {
        int pitch, range, duration;
        const char* code;
    };
    const Row rows[] = {
        {kRest, 0, 0, "01"},                    // the rest that is checked when the dialog opens, 1/4 beat
        {15, 0, 5, "F6"},                       // high 1 in range 0, 1又2/4拍
        {8, 7, 7, "18"},                        // middle 1 in range 7, 2 beats
        {12, 2, 3, "A4"},                       // middle 5 in range 2, one beat
        {kRest, 2, 1, "02"}, {22, 7, 0, "F1"},  // the top note
        {1, 0, -1, "10"},                       // a typed duration: digit 0
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.code);
        EXPECT_EQ(NoteCode(row.pitch, row.range, row.duration), row.code);
    }
    EXPECT_EQ(NoteCode(1, 3, 0), std::nullopt);   // below the window
    EXPECT_EQ(NoteCode(19, 3, 0), std::nullopt);  // above it
    EXPECT_EQ(NoteCode(0, 0, 0), std::nullopt);
}

// The listed notes are text: choosing another range later does not rewrite them.
TEST(MelodyNoteList, ARangeChangeKeepsTheListedCodes) {
    NoteList list;
    list.Add(*NoteCode(15, 0, 5));
    const std::string before = list.GetContent();
    list.Add(*NoteCode(18, 3, 5));
    EXPECT_EQ(before, "F6");
    EXPECT_EQ(list.GetContent(), "F6F6");
    EXPECT_EQ(NoteCode(15, 3, 5), "C6");
}

TEST(MelodyNoteList, ContentSplitsIntoPairsAndComesBackUnchanged) {
    NoteList list;
    list.SetContent("A41");
    EXPECT_EQ(list.Notes(), std::vector<std::string>{"A4"});
    EXPECT_EQ(list.GetContent(), "A4");
    list.SetContent(
        "zz\xAB\x65"
        "01");
    EXPECT_EQ(list.Notes(), (std::vector<std::string>{"zz", "\xAB\x65", "01"}));
    EXPECT_EQ(list.GetContent(),
              "zz\xAB\x65"
              "01");
    EXPECT_EQ(list.Selected(), -1);
    list.SetContent("");
    EXPECT_TRUE(list.Notes().empty());
    EXPECT_EQ(list.GetContent(), "");
}

TEST(MelodyNoteList, AddKeepsTheSelectionReplaceChangesTheSelectedNote) {
    NoteList list = ListOf("1121", 0);
    list.Add("31");
    EXPECT_EQ(list.GetContent(), "112131");
    EXPECT_EQ(list.Selected(), 0);
    list.Replace("F8");
    EXPECT_EQ(list.GetContent(), "F82131");
    EXPECT_EQ(list.Selected(), 0);
    list.Select(-1);
    list.Replace("01");
    EXPECT_EQ(list.GetContent(), "F82131");
}

TEST(MelodyNoteList, DeleteSelectsTheNoteBeforeOrTheNewFirst) {
    struct Row {
        const char* content;
        int selected;
        const char* after;
        int selectedAfter;
    };
    const Row rows[] = {
        {"1121", 0, "21", 0},                                // the first of two: the other stays, selected
        {"11", 0, "", -1},                                   // the only one: nothing left, nothing selected
        {"112131", 2, "1121", 1},                            // the last: the one before it
        {"112131", 1, "1131", 0}, {"1121", -1, "1121", -1},  // no selection: nothing happens
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(std::string(row.content) + " " + std::to_string(row.selected));
        NoteList list = ListOf(row.content, row.selected);
        list.Delete();
        EXPECT_EQ(list.GetContent(), row.after);
        EXPECT_EQ(list.Selected(), row.selectedAfter);
    }
}

TEST(MelodyNoteList, ArrowsMoveTheSelectedNoteAndStopAtTheEnds) {
    struct Row {
        int selected;
        bool up;
        const char* after;
        int selectedAfter;
    };
    const Row rows[] = {
        {1, true, "211131", 0},                             // the middle one up: first, still selected
        {0, true, "112131", 0},                             // the first up: nothing
        {1, false, "113121", 2},  {2, false, "112131", 2},  // the last down: nothing
        {-1, true, "112131", -1}, {-1, false, "112131", -1},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(std::to_string(row.selected) + (row.up ? " up" : " down"));
        NoteList list = ListOf("112131", row.selected);
        row.up ? list.MoveUp() : list.MoveDown();
        EXPECT_EQ(list.GetContent(), row.after);
        EXPECT_EQ(list.Selected(), row.selectedAfter);
    }
}
