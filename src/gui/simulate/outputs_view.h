#pragma once

// What the program drives besides the wheels, drawn as on the board: the three lamps, the eight pins
// of ports A to D (a click on an input pin changes the level the outside world puts on it), the five
// servos as dials, the voice phrase, and the tune with its sounding note.

#include <QWidget>

#include "core/sim/robot_state.h"

namespace varnoki::gui {

class OutputsView : public QWidget {
    Q_OBJECT
public:
    explicit OutputsView(QWidget* parent = nullptr);
    void Show(const sim::RobotState& state);
    QSize sizeHint() const override;

signals:
    void inputPinClicked(int port, int bit);

protected:
    void paintEvent(QPaintEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;

private:
    QRect PinRect(int port, int bit) const;
    sim::RobotState state_;
};

}  // namespace varnoki::gui
