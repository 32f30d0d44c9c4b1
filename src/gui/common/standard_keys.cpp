/*
 * The theme's keys come first; the usual key is added only when missing, so it is never listed
 * twice.
 */
#include "gui/common/standard_keys.h"

namespace varnoki::gui {

QList<QKeySequence> StandardKeys(QKeySequence::StandardKey key, const QKeySequence& usual) {
    QList<QKeySequence> keys = QKeySequence::keyBindings(key);
    if (!keys.contains(usual)) keys.append(usual);
    return keys;
}

}  // namespace varnoki::gui
