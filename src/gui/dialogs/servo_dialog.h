#pragma once

#include "gui/dialogs/parameter_dialog.h"

class QScrollBar;

namespace varnoki::gui {

// Servos: five channel bars (0..18) and a speed bar (1 slow .. 5 fast), each with a label that shows
// its position.
class TFormServo : public ParameterDialog {
    Q_OBJECT
public:
    TFormServo(Prompts& prompts, QWidget* parent);

private:
    // Shared by the five channel bars: the label to write is "LabelVal" followed by the bar's tag.
    void ScrollBarSChange(QScrollBar* bar);
    void ScrollBarSpeedChange();
};

}  // namespace varnoki::gui
