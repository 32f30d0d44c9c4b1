/*
 * Links the named children in sequence with setTabOrder; a missing name throws std::logic_error,
 * leaving only the links already made.
 */
#include "gui/dialogs/tab_order.h"

#include <QWidget>
#include <stdexcept>
#include <string>

namespace varnoki::gui {

void OrderTabs(QWidget& dialog, std::initializer_list<const char*> names) {
    QWidget* previous = nullptr;
    for (const char* name : names) {
        auto* next = dialog.findChild<QWidget*>(QLatin1String(name));
        if (!next) throw std::logic_error(std::string("no control ") + name + " to put in the tab order");
        if (previous) QWidget::setTabOrder(previous, next);
        previous = next;
    }
}

}  // namespace varnoki::gui
