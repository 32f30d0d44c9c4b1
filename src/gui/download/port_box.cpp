/*
 * Keeps an editable port list whose item text is a label and whose item data is the port name,
 * refilled each time the list opens. A picked item gives its data; typed text goes through
 * PortFromTyped. Remember stores a port in the settings, and the constructor reselects it if it is
 * present.
 */
#include "gui/download/port_box.h"

#include <QAbstractItemView>
#include <QLineEdit>

#include "core/download/port_list.h"
#include "gui/common/settings.h"
#include "gui/download/download_window_names.h"

namespace varnoki::gui {
namespace {

const QString kRememberedPortKey = QStringLiteral("download/port");

}  // namespace

PortBox::PortBox(QWidget* parent) : QComboBox(parent) {
    setObjectName(QLatin1String(kPortBox));
    setEditable(true);
    // Typed text never becomes a list item.
    setInsertPolicy(QComboBox::NoInsert);
    lineEdit()->setPlaceholderText(QStringLiteral("選擇或輸入串口"));
    Refresh();
    const int remembered = findData(ProgramSettings().value(kRememberedPortKey).toString());
    // A remembered port that is not present leaves the box as Refresh set it.
    if (remembered >= 0) setCurrentIndex(remembered);
}

void PortBox::Refresh() {
    const QString typed = currentText();
    const QString picked =
        currentIndex() >= 0 && typed == itemText(currentIndex()) ? currentData().toString() : QString();
    clear();
    for (const download::PortChoice& choice :
         download::PortChoices(download::PresentPorts(), download::PortsAreNumbered()))
        addItem(choice.label, choice.name);
    const int again = picked.isEmpty() ? -1 : findData(picked);
    if (again >= 0) {
        setCurrentIndex(again);
    } else if (!typed.isEmpty() || count() == 0) {
        setCurrentIndex(-1);
        setEditText(typed);
    }
    // The labels are longer than the box is wide; the list shows them whole.
    view()->setMinimumWidth(view()->sizeHintForColumn(0) + 24);
}

QString PortBox::Port() const {
    const QString typed = currentText();
    if (currentIndex() >= 0 && typed == itemText(currentIndex())) return currentData().toString();
    return download::PortFromTyped(typed, download::PortsAreNumbered());
}

void PortBox::Remember(const QString& port) { ProgramSettings().setValue(kRememberedPortKey, port); }

void PortBox::showPopup() {
    // Refilling first lists ports plugged in since the last look.
    Refresh();
    QComboBox::showPopup();
}

}  // namespace varnoki::gui
