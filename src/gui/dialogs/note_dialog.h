#pragma once

#include <QDialog>

class QPlainTextEdit;

namespace varnoki::gui {

class Prompts;

inline constexpr char kNoteDialogName[] = "NoteDialog";          // FormNote
inline constexpr char kNotePrompt[] = "NotePrompt";              // Label1
inline constexpr char kNoteEdit[] = "NoteEdit";                  // MemoNote
inline constexpr char kNoteOkButton[] = "NoteOkButton";          // Button1
inline constexpr char kNoteCancelButton[] = "NoteCancelButton";  // Button2

// A block's note in a multi-line edit, with "確定" and "取消". OK refuses a character Big5
// cannot hold, as the parameter dialogs do, and leaves the dialog open for the person to change it.
class NoteDialog : public QDialog {
    Q_OBJECT
public:
    NoteDialog(Prompts& prompts, QWidget* parent);

    // `caption` is the block's palette caption, so the person sees whose note this is.
    void Load(const QString& caption, const QString& note);
    // The note as typed; empty when nothing but white space was typed, which removes the note.
    QString Note() const;

private:
    void OkClicked();

    Prompts& prompts_;
    QPlainTextEdit* edit_;
};

}  // namespace varnoki::gui
