#pragma once

// Qt takes a command's standard keys from the desktop's theme, and some themes give a command none:
// Save As has no key under the plain X11 scheme (a session with no desktop named) nor under the
// scheme of the offscreen platform. Every command keeps the key pupils know from elsewhere as well.

#include <QKeySequence>
#include <QList>

namespace varnoki::gui {

// The theme's keys for `key`, and `usual` after them where the theme does not have it.
QList<QKeySequence> StandardKeys(QKeySequence::StandardKey key, const QKeySequence& usual);

}  // namespace varnoki::gui
