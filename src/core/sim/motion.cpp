#include "core/sim/motion.h"

#include <algorithm>
#include <cmath>
#include <numbers>

namespace varnoki::sim {
namespace {

constexpr double kTrailStepRadians = 5 * std::numbers::pi / 180;

double Radians(double degrees) { return degrees * std::numbers::pi / 180; }

// Keeps the heading in [0, 360) so that it reads the same after any number of turns.
double NormalisedDegrees(double degrees) {
    double d = std::fmod(degrees, 360.0);
    if (d < 0) d += 360.0;
    return d;
}

// One piece of constant-speed motion, short enough for the trail.
void DrivePiece(Pose& pose, double vLeft, double vRight, double seconds, double base) {
    const double theta = Radians(pose.heading);
    const double omega = (vRight - vLeft) / base;  // radians per second, counter-clockwise
    const double v = (vLeft + vRight) / 2;
    if (std::abs(omega) < 1e-12) {
        pose.x += v * seconds * std::cos(theta);
        pose.y += v * seconds * std::sin(theta);
        return;
    }
    const double turned = omega * seconds;
    const double radius = v / omega;
    pose.x += radius * (std::sin(theta + turned) - std::sin(theta));
    pose.y -= radius * (std::cos(theta + turned) - std::cos(theta));
    pose.heading = NormalisedDegrees(pose.heading + turned * 180 / std::numbers::pi);
}

}  // namespace

void Drive(Pose& pose, int left, int right, std::int64_t micros, const DriveModel& model,
           std::vector<TrailPoint>* trail) {
    if (micros <= 0 || (left == 0 && right == 0)) return;
    const double scale = model.millimetresPerSecondAtFull / kWheelFull;
    const double vLeft = left * scale;
    const double vRight = right * scale;
    const double seconds = static_cast<double>(micros) / 1e6;
    if (!trail) {
        DrivePiece(pose, vLeft, vRight, seconds, model.wheelBaseMillimetres);
        return;
    }
    const double turnRate = std::abs((vRight - vLeft) / model.wheelBaseMillimetres);
    const auto drawn = [&](double span) {
        const int pieces = std::max(1, static_cast<int>(std::ceil(turnRate * span / kTrailStepRadians)));
        for (int i = 0; i < pieces; ++i) {
            DrivePiece(pose, vLeft, vRight, span / pieces, model.wheelBaseMillimetres);
            trail->push_back({pose.x, pose.y});
        }
    };
    double remaining = seconds;
    // Each whole turn brings the robot back to where it was: the circle is drawn once, however many
    // times it goes round.
    if (turnRate > 0) {
        const double period = 2 * std::numbers::pi / turnRate;
        if (remaining > period) {
            drawn(period);
            remaining = std::fmod(remaining - period, period);
        }
    }
    drawn(remaining);
}

}  // namespace varnoki::sim
