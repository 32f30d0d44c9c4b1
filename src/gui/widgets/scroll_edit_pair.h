#pragma once

class QScrollBar;

namespace varnoki::gui {

class ValidateEdit;

// A value shown twice: moving the bar writes its position into the edit; a committed edit value
// moves the bar, brought into the bar's range. The bar's position is the value that counts; an edit
// holding no number moves the bar to 0, and the bar then writes "0" back unless it was at 0 already.
void LinkScrollBarAndEdit(QScrollBar& bar, ValidateEdit& edit);

}  // namespace varnoki::gui
