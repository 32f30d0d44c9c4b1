/*
 * Draws the floor in millimetres, y growing upward. Show copies the pose and wheel speeds, appends
 * the trail points not yet held, and has Fit grow a square area of floor round the robot.
 * paintEvent maps that area's centre to the widget's centre and scales it so its side fills the
 * shorter side of the widget. The area starts as the 600 mm square round the origin and goes back
 * to it whenever the trail has at most one point.
 */
#include "gui/simulate/floor_view.h"

#include <QPainter>
#include <QPainterPath>
#include <cmath>

#include "gui/simulate/simulator_window_names.h"

namespace varnoki::gui {
namespace {

constexpr double kGridMillimetres = 100;
constexpr double kRobotRadius = 60;
constexpr double kSmallestSpan = 600;  // the view never shows less than 60 cm across

}  // namespace

FloorView::FloorView(QWidget* parent) : QWidget(parent) {
    setObjectName(QLatin1String(kFloorView));
    setMinimumSize(240, 240);
    area_ = QRectF(-kSmallestSpan / 2, -kSmallestSpan / 2, kSmallestSpan, kSmallestSpan);
}

void FloorView::Show(const sim::RobotState& state, const std::vector<sim::TrailPoint>& trail) {
    pose_ = state.pose;
    wheelLeft_ = state.wheelLeft;
    wheelRight_ = state.wheelRight;
    // Otherwise only the new tail is copied: 40 points held and 43 given appends 3.
    if (trail.size() < trail_.size()) trail_.clear();  // a new run, or the oldest points let go
    for (std::size_t i = trail_.size(); i < trail.size(); ++i) trail_.emplace_back(trail[i].x, trail[i].y);
    Fit();
    update();
}

// Widens the shown area, never narrows it during a run, so the picture does not jump about.
void FloorView::Fit() {
    // A box of twice the radius each way, 240 mm square about the robot's centre.
    const QRectF robot(pose_.x - 2 * kRobotRadius, pose_.y - 2 * kRobotRadius, 4 * kRobotRadius, 4 * kRobotRadius);
    // At the start of a run the view goes back to the 600 mm square round the origin.
    if (trail_.size() <= 1) area_ = QRectF(-kSmallestSpan / 2, -kSmallestSpan / 2, kSmallestSpan, kSmallestSpan);
    area_ |= robot;
    const double side = std::max(area_.width(), area_.height());
    // Squared on the longer side about the same centre: 600×900 becomes 900×900.
    area_ = QRectF(area_.center().x() - side / 2, area_.center().y() - side / 2, side, side);
}

void FloorView::paintEvent(QPaintEvent*) {
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.fillRect(rect(), QColor(0xF4, 0xF1, 0xE8));
    // Pixels per millimetre; the area is square, so its width is its side. A 360 px widget and a
    // 600 mm area give 0.6.
    const double scale = std::min(width(), height()) / area_.width();
    // Floor millimetres to pixels; north is up.
    painter.translate(width() / 2.0, height() / 2.0);
    // The negative y scale flips the axis so that floor y grows upward on screen.
    painter.scale(scale, -scale);
    painter.translate(-area_.center());

    // A pen width of 0 draws one pixel wide at any scale.
    QPen grid(QColor(0xD0, 0xCC, 0xC0), 0);
    painter.setPen(grid);
    // The whole widget in floor millimetres. It reaches past the area along the widget's longer
    // side, so the grid fills the widget there too.
    const QRectF shown(area_.center() - QPointF(width(), height()) / (2 * scale), QSizeF(width(), height()) / scale);
    // Starts at the grid line on or before the left edge: a left edge at -350 gives floor(-3.5) =
    // -4, so the first line is at -400.
    for (double x = std::floor(shown.left() / kGridMillimetres) * kGridMillimetres; x <= shown.right();
         x += kGridMillimetres)
        painter.drawLine(QPointF(x, shown.top()), QPointF(x, shown.bottom()));
    for (double y = std::floor(shown.top() / kGridMillimetres) * kGridMillimetres; y <= shown.bottom();
         y += kGridMillimetres)
        painter.drawLine(QPointF(shown.left(), y), QPointF(shown.right(), y));
    painter.setPen(QPen(QColor(0xA0, 0x9C, 0x90), 0));
    // A 60 mm cross marks the origin, where a run starts.
    painter.drawLine(QPointF(-30, 0), QPointF(30, 0));
    painter.drawLine(QPointF(0, -30), QPointF(0, 30));

    if (trail_.size() > 1) {
        // 3/scale keeps the trail 3 pixels wide at any zoom.
        painter.setPen(QPen(QColor(0x20, 0x60, 0xC0), 3 / scale));
        painter.drawPolyline(trail_.data(), static_cast<int>(trail_.size()));
    }

    painter.translate(pose_.x, pose_.y);
    // In degrees; with y flipped, a positive heading turns the robot anticlockwise on screen.
    painter.rotate(pose_.heading);  // the robot is drawn facing east, then turned
    painter.setPen(QPen(Qt::black, 1.5 / scale));
    painter.setBrush(QColor(0xF0, 0xA0, 0x30));
    painter.drawEllipse(QPointF(0, 0), kRobotRadius, kRobotRadius);
    const auto wheel = [&](double side, int speed) {
        // Grey while the wheel stands, green when it turns either way.
        painter.setBrush(speed == 0 ? QColor(0x40, 0x40, 0x40) : QColor(0x30, 0xA0, 0x30));
        painter.drawRect(QRectF(-25, side - 8, 50, 16));
    };
    // Facing east, the robot's left is north (+y).
    wheel(kRobotRadius - 10, wheelLeft_);
    wheel(-(kRobotRadius - 10), wheelRight_);
    QPainterPath nose;
    // The nose's tip is 5 mm inside the rim on the +x axis, the way the robot faces.
    nose.moveTo(kRobotRadius - 5, 0);
    nose.lineTo(kRobotRadius - 35, 18);
    nose.lineTo(kRobotRadius - 35, -18);
    nose.closeSubpath();
    painter.setBrush(QColor(0xC0, 0x20, 0x20));
    painter.drawPath(nose);
}

}  // namespace varnoki::gui
