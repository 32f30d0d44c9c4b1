#pragma once

#include <array>

#include "gui/dialogs/parameter_dialog.h"

class QLabel;
class QScrollBar;

namespace varnoki::gui {

// Servos: five channel bars (0..18) and a speed bar (1 slow .. 5 fast), each with a label that shows
// its position.
class ServoDialog : public ParameterDialog {
    Q_OBJECT
public:
    ServoDialog(Prompts& prompts, QWidget* parent);

private:
    static constexpr int kChannels = 5;

    // Shared by the five channel bars: the label to write is "LabelVal" followed by the bar's tag.
    void ScrollBarSChange(QScrollBar* bar);
    void ScrollBarSpeedChange();

    QScrollBar* speed_;
    QLabel* speedValue_;
    std::array<QLabel*, kChannels> values_{};  // LabelVal1 .. LabelVal5
};

}  // namespace varnoki::gui
