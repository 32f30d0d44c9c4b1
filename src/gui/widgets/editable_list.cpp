/*
 * A combo box whose text can be typed freely but is never added to the list, and which tells an
 * item chosen from the list apart from text typed by hand.
 */
#include "gui/widgets/editable_list.h"

#include <QLineEdit>

namespace varnoki::gui {

EditableList::EditableList(const QStringList& entries, QWidget* parent) : QComboBox(parent) {
    setEditable(true);
    setInsertPolicy(QComboBox::NoInsert);
    // A completion would turn what the person typed into an entry behind their back.
    setCompleter(nullptr);
    addItems(entries);
    connect(lineEdit(), &QLineEdit::textEdited, this, [this] { typed_ = true; });
    connect(this, &QComboBox::activated, this, [this] { typed_ = false; });
    SetItemIndex(entries.isEmpty() ? -1 : 0);
}

int EditableList::ItemIndex() const {
    // typed_ is set by any edit and cleared only by choosing or setting an item, so text typed to
    // match an item still counts as typed and gives -1.
    if (typed_ || currentIndex() < 0) return -1;
    return currentText() == itemText(currentIndex()) ? currentIndex() : -1;
}

void EditableList::SetItemIndex(int index) {
    typed_ = false;
    if (index < 0 || index >= count()) {
        setCurrentIndex(-1);
        setEditText(QString());
        return;
    }
    setCurrentIndex(index);
    setEditText(itemText(index));
}

}  // namespace varnoki::gui
