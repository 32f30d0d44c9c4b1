#pragma once

#include <QString>
#include <array>

#include "core/chart/melody_notes.h"
#include "gui/dialogs/parameter_dialog.h"

class QCheckBox;
class QListWidget;
class QPushButton;
class QRadioButton;

namespace varnoki::gui {

inline constexpr char kMelodyDialogName[] = "MelodyDialog";              // FormFaYin
inline constexpr char kMelodyRangeLabel[] = "MelodyRangeLabel";          // Label36
inline constexpr char kMelodyRangeList[] = "MelodyRangeList";            // ComboBox1
inline constexpr char kMelodyKeyCommandBox[] = "MelodyKeyCommandBox";    // CheckBox1
inline constexpr char kMelodyDurationLabel[] = "MelodyDurationLabel";    // Label37
inline constexpr char kMelodyDurationList[] = "MelodyDurationList";      // ComboBox2
inline constexpr char kMelodyPitchGroup[] = "MelodyPitchGroup";          // GroupBox1
inline constexpr char kMelodyPitchButtonPrefix[] = "PitchButton";        // RadioButton1 .. 22, + the pitch
inline constexpr char kMelodyRestButton[] = "RestButton";                // RadioButton23
inline constexpr char kMelodyPitchDigitPrefix[] = "PitchDigit";          // + the digit it shows
inline constexpr char kMelodyAddButton[] = "MelodyAddButton";            // Button4
inline constexpr char kMelodyReplaceButton[] = "MelodyReplaceButton";    // Button5
inline constexpr char kMelodyDeleteButton[] = "MelodyDeleteButton";      // Button6
inline constexpr char kMelodyNoteList[] = "MelodyNoteList";              // JvListBox1
inline constexpr char kMelodyMoveUpButton[] = "MelodyMoveUpButton";      // the up arrow beside the note list
inline constexpr char kMelodyMoveDownButton[] = "MelodyMoveDownButton";  // the down arrow beside the note list
inline constexpr char kMelodyListenButton[] = "MelodyListenButton";      // an addition: plays the notes

class EditableList;
class TunePlayer;

// The pitch button of `pitch` (1..23, the last the rest).
inline QString MelodyPitchButtonName(int pitch) {
    if (pitch == chart::melody::kRest) return QLatin1String(kMelodyRestButton);
    return QLatin1String(kMelodyPitchButtonPrefix) + QString::number(pitch);
}

// Melody: compose the content note by note from the pitch buttons of the chosen range and a
// duration, and hear it. The note list and the window arithmetic live in chart::melody; this draws
// and routes.
class MelodyDialog : public ParameterDialog {
    Q_OBJECT
public:
    MelodyDialog(Prompts& prompts, QWidget* parent);

    void DisableAllPitches();
    // Enables the range's pitches, disables the others and checks the rest.
    void ResetPitches();
    // 1..23 of the first checked pitch button from the lowest up; -1 for none.
    int CheckedPitchButton() const;
    // The code of the current choice; nullopt when the checked pitch is not the range's.
    std::optional<std::string> NoteCode() const;
    std::string GetContent() const;  // Big5 bytes
    void SetContent(const std::string& content);

    // The check box, the content, then the range, then ResetPitches: the range must be in place
    // before the window is applied.
    void LoadFields(const std::vector<chart::FieldValue>& values) override;
    chart::FieldValue TakeCustom(std::string_view field) override;

    TunePlayer& Player() { return *player_; }

protected:
    void hideEvent(QHideEvent* event) override;

private:
    void BuildPitchButtons();
    int Range() const;
    void AddNoteClicked();
    void ReplaceNoteClicked();
    void DeleteNoteClicked();
    void MoveNoteUpClicked();
    void MoveNoteDownClicked();
    // "試聽": the selected note, or the whole list, in the chosen range; while it plays, stops it.
    void ListenClicked();
    // Shows the notes and the selection of notes_.
    void ShowNotes();

    chart::melody::NoteList notes_;
    std::array<QRadioButton*, chart::melody::kRest> pitches_{};  // by pitch, from 1
    EditableList* range_;
    EditableList* duration_;
    QCheckBox* keyCommand_;
    QListWidget* list_;
    TunePlayer* player_;
    QPushButton* listen_;
};

}  // namespace varnoki::gui
