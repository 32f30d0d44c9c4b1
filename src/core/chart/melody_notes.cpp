/*
 * Builds note codes for the melody dialog and keeps the dialog's editable note list. Each edit on
 * the list keeps its single selection either on a valid index or at -1.
 */
#include "core/chart/melody_notes.h"

#include <utility>

namespace varnoki::chart::melody {
namespace {

// Only the low four bits are used, so any int maps to one digit.
char HexDigit(int value) { return "0123456789ABCDEF"[value & 0xF]; }

bool IsRange(int range) { return range >= 0 && range < kRangeCount; }

}  // namespace

bool Offers(int range, int pitch) {
    if (pitch == kRest) return true;
    // For example, range 3 offers pitches 4 through 18.
    return IsRange(range) && pitch > range && pitch <= range + kWindowSize;
}

std::optional<std::string> NoteCode(int pitch, int range, int duration) {
    if (!Offers(range, pitch)) return std::nullopt;
    const int position = pitch == kRest ? 0 : pitch - range;
    // For example, pitch 10 under range 3 with duration 2 gives "73". A rest with duration 0 gives
    // "01", and duration 9 gives beat digit 0.
    const int beats = duration >= 0 && duration < kDurationCount ? duration + 1 : 0;
    return std::string{HexDigit(position), HexDigit(beats)};
}

void NoteList::SetContent(std::string_view content) {
    notes_.clear();
    selected_ = -1;
    // For example, "7301A" yields "73" and "01"; the odd trailing "A" is dropped.
    for (std::size_t at = 0; at + 2 <= content.size(); at += 2) notes_.emplace_back(content.substr(at, 2));
}

std::string NoteList::GetContent() const {
    std::string content;
    for (const std::string& note : notes_) content += note;
    return content;
}

void NoteList::Select(int index) { selected_ = index >= 0 && index < static_cast<int>(notes_.size()) ? index : -1; }

void NoteList::Add(const std::string& code) { notes_.push_back(code); }

void NoteList::Replace(const std::string& code) {
    if (HasSelection()) notes_[selected_] = code;
}

void NoteList::Delete() {
    if (!HasSelection()) return;
    notes_.erase(notes_.begin() + selected_);
    // Deleting index 0 of two notes selects the new first note. Deleting the only note calls
    // Select(0) on an empty list, which leaves nothing selected.
    Select(selected_ > 0 ? selected_ - 1 : 0);
}

void NoteList::MoveUp() {
    if (!HasSelection() || selected_ == 0) return;
    std::swap(notes_[selected_], notes_[selected_ - 1]);
    --selected_;
}

void NoteList::MoveDown() {
    if (!HasSelection() || selected_ + 1 >= static_cast<int>(notes_.size())) return;
    std::swap(notes_[selected_], notes_[selected_ + 1]);
    ++selected_;
}

}  // namespace varnoki::chart::melody
