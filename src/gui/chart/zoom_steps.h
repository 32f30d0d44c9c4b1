#pragma once

#include <algorithm>
#include <array>

namespace varnoki::gui {

// The scales, in percent, that zooming the chart and the text pane steps through.
inline constexpr std::array<int, 11> kZoomSteps{50, 67, 75, 80, 90, 100, 110, 125, 150, 175, 200};

// The step `steps` places above (positive) or below `percent`, stopping at both ends. A scale between
// two steps goes to the next one in the direction asked.
inline int SteppedZoom(int percent, int steps) {
    if (steps > 0) {
        auto at = std::upper_bound(kZoomSteps.begin(), kZoomSteps.end(), percent);
        const auto room = std::distance(at, kZoomSteps.end());
        return at == kZoomSteps.end() ? kZoomSteps.back() : *(at + std::min<std::ptrdiff_t>(steps - 1, room - 1));
    }
    if (steps < 0) {
        auto at = std::lower_bound(kZoomSteps.begin(), kZoomSteps.end(), percent);
        const auto room = std::distance(kZoomSteps.begin(), at);
        return at == kZoomSteps.begin() ? kZoomSteps.front() : *(at - std::min<std::ptrdiff_t>(-steps, room));
    }
    return std::clamp(percent, kZoomSteps.front(), kZoomSteps.back());
}

// Whole wheel notches (120 each) out of the turns gathered in `pending` plus `delta`; a touchpad
// sends bits of a notch that add up. What is short of a notch stays in `pending`.
inline int TakeWheelNotches(int& pending, int delta) {
    pending += delta;
    const int notches = pending / 120;
    pending -= notches * 120;
    return notches;
}

}  // namespace varnoki::gui
