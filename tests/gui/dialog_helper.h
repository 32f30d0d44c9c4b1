#pragma once

// Answers a modal parameter dialog the way a person would: once it is shown (from inside its exec),
// runs the given steps on it. Controls are found by objectName.

#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QRadioButton>
#include <QScrollBar>
#include <QTest>
#include <QTimer>
#include <QTreeWidget>
#include <functional>
#include <memory>

#include "gui/dialogs/parameter_dialog.h"
#include "gui/widgets/editable_list.h"
#include "gui/widgets/lamp.h"
#include "gui/widgets/radio_group.h"
#include "gui/widgets/validate_edit.h"

namespace varnoki::gui::testing {

// What happened to an answer: whether the dialog showed up at all, and under which name. The
// waiting ends with the answer, so a dialog that never came cannot be answered by a later test.
struct DialogAnswer {
    bool shown = false;
    QString name;
    QTimer poll;
};

// Waits (polling the event loop that the modal showing runs) for a modal dialog and hands it to
// `steps`. If none shows within two seconds nothing is done; the returned answer says so.
inline std::shared_ptr<DialogAnswer> WhenDialogShows(std::function<void(ParameterDialog&)> steps) {
    auto answer = std::make_shared<DialogAnswer>();
    auto waited = std::make_shared<int>(0);
    DialogAnswer* raw = answer.get();
    QObject::connect(&answer->poll, &QTimer::timeout, &answer->poll, [raw, waited, steps] {
        auto* dialog = qobject_cast<ParameterDialog*>(QApplication::activeModalWidget());
        // A person acts once the dialog is in front: before its activation has arrived, focus set
        // inside it does not count yet. A dialog that is never activated is answered after a second.
        const bool inFront = dialog && dialog->isActiveWindow();
        if (!dialog || !dialog->isVisible() || (!inFront && *waited < 100)) {
            if (++*waited > 200) raw->poll.stop();
            return;
        }
        raw->poll.stop();
        raw->shown = true;
        raw->name = dialog->objectName();
        steps(*dialog);
    });
    answer->poll.start(10);
    return answer;
}

template <typename Control>
Control& ControlOf(ParameterDialog& dialog, const char* name) {
    auto* control = dialog.Find<Control>(name);
    if (!control) qFatal("%s has no control %s", qPrintable(dialog.objectName()), name);
    return *control;
}

inline void ClickDialogButton(ParameterDialog& dialog, const char* name) {
    QTest::mouseClick(&ControlOf<QPushButton>(dialog, name), Qt::LeftButton);
}
inline void ClickOk(ParameterDialog& dialog) { ClickDialogButton(dialog, kParameterOkButton); }
inline void ClickCancel(ParameterDialog& dialog) { ClickDialogButton(dialog, kParameterCancelButton); }
inline void ClickDelete(ParameterDialog& dialog) { ClickDialogButton(dialog, kParameterDeleteButton); }

// Brings the widget's window in front, as a click on it would. Only the active window has a focus
// widget, so focus set or cleared in any other window sends no focus events: a real window system
// activates a window shown without exec only when asked, and not at once.
inline void BringToFront(QWidget& widget) {
    QWidget* window = widget.window();
    if (window->isActiveWindow()) return;
    window->activateWindow();
    QVERIFY2(QTest::qWaitFor([window] { return window->isActiveWindow(); }),
             qPrintable(window->objectName() + " never became active"));
}

// Types into the edit with the focus as a person would; characters beyond ASCII arrive as an input
// method delivers them: text without a key.
inline void TypeCharacters(QLineEdit* edit, const QString& typed) {
    for (const char32_t c : typed.toUcs4()) {
        const QString one = QString::fromUcs4(&c, 1);
        if (c < 0x80)
            QTest::keyClicks(edit, one);
        else
            QTest::sendKeyEvent(QTest::Click, edit, Qt::Key_unknown, one, Qt::NoModifier);
    }
}

// Replaces an edit's text by typing, as a person who selected it all first would.
inline void TypeInto(ParameterDialog& dialog, const char* name, const QString& typed) {
    QLineEdit* edit = dialog.Find<QLineEdit>(name);
    if (!edit) {
        auto* list = dialog.Find<QComboBox>(name);
        if (!list) qFatal("%s has no edit %s", qPrintable(dialog.objectName()), name);
        edit = list->lineEdit();
    }
    BringToFront(*edit);
    edit->setFocus();
    edit->selectAll();
    if (typed.isEmpty()) QTest::keyClick(edit, Qt::Key_Backspace);
    TypeCharacters(edit, typed);
}

// Moves the focus on, which commits a numeric edit.
inline void LeaveEdit(ParameterDialog& dialog, const char* name) {
    QWidget* edit = &ControlOf<QWidget>(dialog, name);
    edit->clearFocus();
}

// What a person sees in a control, as text: a bar's position, a group's or list's selection (a
// list also its text after a slash), an edit's text, a box's or radio button's check, a label's
// text, a lamp's state, a note list's lines, a check-box list's rows.
inline QString ShownIn(ParameterDialog& dialog, const char* name) {
    if (auto* bar = dialog.Find<QScrollBar>(name)) return QString::number(bar->value());
    if (auto* group = dialog.Find<RadioGroup>(name)) return QString::number(group->ItemIndex());
    if (auto* list = dialog.Find<EditableList>(name))
        return QStringLiteral("%1/%2").arg(list->ItemIndex()).arg(list->currentText());
    if (auto* edit = dialog.Find<QLineEdit>(name)) return edit->text();
    if (auto* box = dialog.Find<QCheckBox>(name))
        return box->isChecked() ? QStringLiteral("on") : QStringLiteral("off");
    if (auto* radio = dialog.Find<QRadioButton>(name))
        return radio->isChecked() ? QStringLiteral("on") : QStringLiteral("off");
    if (auto* label = dialog.Find<QLabel>(name)) return label->text();
    if (auto* lamp = dialog.Find<Lamp>(name)) return lamp->IsLit() ? QStringLiteral("lit") : QStringLiteral("dark");
    // A note list: its lines, the selected one in brackets.
    if (auto* notes = dialog.Find<QListWidget>(name)) {
        QStringList lines;
        for (int row = 0; row < notes->count(); ++row)
            lines << (notes->item(row)->isSelected() ? "[" + notes->item(row)->text() + "]" : notes->item(row)->text());
        return lines.join(QLatin1Char(' '));
    }
    // A check-box list: per row "x" or "-" for the box, then its value and description.
    if (auto* rows = dialog.Find<QTreeWidget>(name)) {
        QStringList shown;
        for (int row = 0; row < rows->topLevelItemCount(); ++row) {
            const QTreeWidgetItem* item = rows->topLevelItem(row);
            shown << (item->checkState(0) == Qt::Checked ? "x" : "-") + item->text(1) + item->text(2);
        }
        return shown.join(QLatin1Char(' '));
    }
    return QStringLiteral("<no %1>").arg(QLatin1String(name));
}

}  // namespace varnoki::gui::testing
