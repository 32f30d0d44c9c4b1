/*
 * Shows a resizable editor for a block's note: a prompt, a plain-text edit that takes any extra
 * height, and a left-aligned row holding two fixed-size buttons. Load sets the title and text
 * before the dialog is shown, OK accepts only when Big5Refusal finds nothing, Cancel rejects, and
 * the caller reads Note() afterwards.
 */
#include "gui/dialogs/note_dialog.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QVBoxLayout>

#include "draw/fonts.h"
#include "gui/common/prompts.h"
#include "gui/dialogs/big5_refusal.h"

namespace varnoki::gui {
namespace {

constexpr int kButtonWidth = 75;
constexpr int kButtonHeight = 25;

// Makes a 75 × 25 button parented to the dialog and adds it to the row.
QPushButton* AddButton(QDialog& dialog, QHBoxLayout& row, const char* name, const QString& caption) {
    auto* button = new QPushButton(caption, &dialog);
    button->setObjectName(QLatin1String(name));
    button->setFixedSize(kButtonWidth, kButtonHeight);
    // Enter starts a new line of the note; only a click or the keyboard focus on a button closes.
    button->setAutoDefault(false);
    row.addWidget(button);
    return button;
}

}  // namespace

NoteDialog::NoteDialog(Prompts& prompts, QWidget* parent) : QDialog(parent), prompts_(prompts) {
    setObjectName(QLatin1String(kNoteDialogName));
    setWindowFlags(Qt::Dialog | Qt::WindowTitleHint | Qt::WindowCloseButtonHint);
    setFont(draw::MingFont(16));
    auto* label = new QLabel(QStringLiteral("寫下這個模塊是做甚麼的、為甚麼這樣做："), this);
    label->setObjectName(QLatin1String(kNotePrompt));
    edit_ = new QPlainTextEdit(this);
    edit_->setObjectName(QLatin1String(kNoteEdit));
    // Tab types a tab character into the note instead of moving the focus.
    edit_->setTabChangesFocus(false);
    auto* buttons = new QHBoxLayout;
    buttons->setSpacing(21);
    QPushButton* ok = AddButton(*this, *buttons, kNoteOkButton, QStringLiteral("確定"));
    QPushButton* cancel = AddButton(*this, *buttons, kNoteCancelButton, QStringLiteral("取消"));
    // The stretch after the buttons keeps them at the left end of the row.
    buttons->addStretch(1);
    auto* column = new QVBoxLayout(this);
    column->setContentsMargins(8, 8, 8, 8);
    column->addWidget(label);
    column->addWidget(edit_, 1);
    column->addLayout(buttons);
    connect(ok, &QPushButton::clicked, this, &NoteDialog::OkClicked);
    connect(cancel, &QPushButton::clicked, this, &QDialog::reject);
    // Only an initial size; the edit's stretch factor gives it any height gained by resizing.
    resize(360, 220);
}

void NoteDialog::Load(const QString& caption, const QString& note) {
    setWindowTitle(QStringLiteral("備註「%1」").arg(caption));
    edit_->setPlainText(note);
    // The cursor goes to the end so typing continues the existing note.
    edit_->moveCursor(QTextCursor::End);
    edit_->setFocus();
}

QString NoteDialog::Note() const {
    const QString typed = edit_->toPlainText();
    // Returns the text untrimmed; only an all-white-space text becomes an empty QString.
    return typed.trimmed().isEmpty() ? QString() : typed;
}

void NoteDialog::OkClicked() {
    // The whole text is checked; on a refusal the edit keeps the focus and the dialog stays open.
    const QString refusal = Big5Refusal(edit_->toPlainText());
    if (!refusal.isEmpty()) {
        edit_->setFocus();
        prompts_.ShowError(this, refusal);
        return;
    }
    accept();
}

}  // namespace varnoki::gui
