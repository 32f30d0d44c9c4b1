#pragma once

// The drawing options of the chart: what it shows besides its blocks, each a checkable command
// (in the chart's right-click menu and behind a toolbar button), remembered between runs.

#include "draw/chart_look.h"

namespace varnoki::gui {

class ChartView;

struct LookOption {
    const char* settingsKey;  // where the choice is remembered
    bool draw::ChartLook::*member;
};

inline constexpr LookOption kShowParameters{"chart/showParameters", &draw::ChartLook::parameters};
inline constexpr LookOption kShowFlowLines{"chart/showFlowLines", &draw::ChartLook::flowLines};
inline constexpr LookOption kShowNotes{"chart/showNotes", &draw::ChartLook::notes};
inline constexpr LookOption kLookOptions[] = {kShowParameters, kShowFlowLines, kShowNotes};

// Sets the view's look to the choices remembered.
void RestoreLook(ChartView& view);
// Whether the view's look has `option` on.
bool Shows(const ChartView& view, const LookOption& option);
// Sets `option` in the view's look, and remembers it.
void ChangeLook(ChartView& view, const LookOption& option, bool on);

}  // namespace varnoki::gui
