#pragma once

// The floor seen from above: a grid of 10 cm squares, the path driven so far, and the robot with
// its two wheels and the way it faces. The view follows the robot so that it never leaves sight.

#include <QWidget>
#include <vector>

#include "core/sim/motion.h"
#include "core/sim/robot_state.h"

namespace varnoki::gui {

class FloorView : public QWidget {
    Q_OBJECT
public:
    explicit FloorView(QWidget* parent = nullptr);
    void Show(const sim::RobotState& state, const std::vector<sim::TrailPoint>& trail);
    QSize sizeHint() const override { return {360, 360}; }

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    void Fit();

    sim::Pose pose_;
    int wheelLeft_ = 0;
    int wheelRight_ = 0;
    std::vector<QPointF> trail_;
    QRectF area_;  // millimetres that the view shows
};

}  // namespace varnoki::gui
