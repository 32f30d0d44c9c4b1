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

class EditableList;
class TunePlayer;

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
    // 1..23 of the first checked pitch button from RadioButton1 up; -1 for none.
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
    void Button4Click();
    void Button5Click();
    void Button6Click();
    void SpeedButton1Click();
    void SpeedButton2Click();
    // "試聽": the selected note, or the whole list, in the chosen range; while it plays, stops it.
    void ListenClick();
    // Shows the notes and the selection of notes_.
    void ShowNotes();

    chart::melody::NoteList notes_;
    std::array<QRadioButton*, chart::melody::kRest> pitches_{};  // RadioButton1 .. RadioButton23
    EditableList* range_;
    EditableList* duration_;
    QCheckBox* keyCommand_;
    QListWidget* list_;
    TunePlayer* player_;
    QPushButton* listen_;
};

}  // namespace varnoki::gui
