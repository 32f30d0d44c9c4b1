/*
 * Links both directions. The loop ends because the bar emits valueChanged only when its value
 * really changes, and the edit emits only when its committed text changes.
 */
#include "gui/widgets/scroll_edit_pair.h"

#include <QScrollBar>

#include "gui/widgets/validate_edit.h"

namespace varnoki::gui {

void LinkScrollBarAndEdit(QScrollBar& bar, ValidateEdit& edit) {
    QObject::connect(&bar, &QScrollBar::valueChanged, &edit, [&edit](int position) { edit.SetValue(position); });
    QObject::connect(&edit, &ValidateEdit::valueChanged, &bar, [&bar](int value) { bar.setValue(value); });
}

}  // namespace varnoki::gui
