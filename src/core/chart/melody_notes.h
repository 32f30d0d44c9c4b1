#pragma once

// A melody block's tune as the melody dialog edits it: 22 pitches in three octaves and a top note,
// a rest, a window of 15 pitches chosen by the range, and the content string of two-character note
// codes (pitch digit within the window, then the duration in quarter beats).

#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace varnoki::chart::melody {

inline constexpr int kLowestPitch = 1;
inline constexpr int kHighestPitch = 22;
inline constexpr int kRest = 23;
inline constexpr int kRangeCount = 8;     // ranges 0..7
inline constexpr int kWindowSize = 15;    // pitches a range offers
inline constexpr int kDurationCount = 8;  // 1/4 beat .. 2 beats

// Whether range `range` offers pitch `pitch` (1..22): range k offers k + 1 .. k + 15. A range that is
// none of the eight (a typed text, a record's key beyond 0..7) offers no pitch at all, since a pitch
// digit only means something relative to a known window; the rest is always offered.
bool Offers(int range, int pitch);

// The note code of `pitch` (1..22, or kRest) under `range`, held for the duration entry `duration`
// (0..7; anything else, a typed text, gives the duration digit 0). nullopt for a pitch the range
// does not offer, so no code ever names a pitch outside its window.
std::optional<std::string> NoteCode(int pitch, int range, int duration);

// The note list of the dialog with its single selection (-1 for none). Notes are kept as the two
// bytes they had in the content, unchecked, so a content written elsewhere comes back unchanged.
class NoteList {
public:
    // Two bytes a note; a trailing odd byte is dropped. Clears the selection.
    void SetContent(std::string_view content);
    std::string GetContent() const;

    const std::vector<std::string>& Notes() const { return notes_; }
    int Selected() const { return selected_; }
    // Any index outside the list selects nothing.
    void Select(int index);

    // Appends at the end; the selection stays.
    void Add(const std::string& code);
    // These do nothing without a selection.
    void Replace(const std::string& code);
    // Selects the note before the deleted one, or the new first note, or nothing when none remain.
    void Delete();
    // Exchange the selected note with its neighbour; the selection moves with the note.
    void MoveUp();
    void MoveDown();

private:
    bool HasSelection() const { return selected_ >= 0 && selected_ < static_cast<int>(notes_.size()); }

    std::vector<std::string> notes_;
    int selected_ = -1;
};

}  // namespace varnoki::chart::melody
