#pragma once

#include <initializer_list>

class QWidget;

namespace varnoki::gui {

// Chains the named children of `dialog` in the given order for Tab. Controls a dialog makes by hand
// come after the frame's buttons otherwise, since the frame makes those first.
void OrderTabs(QWidget& dialog, std::initializer_list<const char*> names);

}  // namespace varnoki::gui
