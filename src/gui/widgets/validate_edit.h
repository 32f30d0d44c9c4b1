#pragma once

#include <QLabel>
#include <QLineEdit>
#include <QPointer>
#include <QTimer>

namespace varnoki::gui {

// A decimal integer entry with a lower and an upper bound. Its value is committed
// when the program sets it and when it loses the keyboard focus; a committed number beyond a bound
// becomes that bound, shown as well as committed, and valueChanged fires when the committed text
// differs from the one committed before. While typing, only digits (and a leading minus where the
// lower bound is negative) are taken; any other character is dropped, and a hint below the edit
// says so, since "2.5" silently becoming 25 would surprise a pupil.
class ValidateEdit : public QLineEdit {
    Q_OBJECT
public:
    ValidateEdit(int minimum, int maximum, QWidget* parent = nullptr);

    int Minimum() const { return minimum_; }
    int Maximum() const { return maximum_; }
    // The text read as a decimal number brought into the bounds; a text that is no number counts as 0
    // brought into the bounds (so an emptied loop count reads as its lower bound 1, never 0).
    int Value() const;
    // Sets the text to the value brought into the bounds and commits it.
    void SetValue(int value);
    // Commits what is typed now: the dialogs call it before OK takes effect, whichever way OK came.
    void Commit();

    // The hint shown after a character was dropped; null until the first drop.
    QLabel* Hint() const { return hint_; }

signals:
    void valueChanged(int value);

protected:
    void focusOutEvent(QFocusEvent* event) override;
    void hideEvent(QHideEvent* event) override;

private:
    void ShowHint();
    void HideHint();

    int minimum_;
    int maximum_;
    QString committed_;
    QPointer<QLabel> hint_;  // a child of the dialog, which may go first
    QTimer hintTimer_;
};

}  // namespace varnoki::gui
