#pragma once

// The robot's two driven wheels: constant wheel speeds move it along a straight line, an arc, or turn
// it on the spot, and that path is followed exactly, however long the step.

#include <cstdint>
#include <vector>

#include "core/sim/robot_state.h"

namespace varnoki::sim {

struct DriveModel {
    double millimetresPerSecondAtFull = 200;  // a wheel at 255
    double wheelBaseMillimetres = 100;        // between the two wheels
};

struct TrailPoint {
    double x;
    double y;
};

// Moves `pose` as the wheels at `left` and `right` (-255 ... 255) take it in `micros`. When `trail`
// is given, points along the way are appended (one at least every few degrees of turning, and the end
// point), so that joining them draws the path.
void Drive(Pose& pose, int left, int right, std::int64_t micros, const DriveModel& model,
           std::vector<TrailPoint>* trail);

}  // namespace varnoki::sim
