#pragma once

// The drawing options of the chart: what it shows besides its blocks, each a checkable action on
// the view (so in its right-click menu, and behind a toolbar button), remembered between runs.

#include "draw/chart_look.h"

namespace varnoki::gui {

class ChartView;

struct LookOption {
    const char* action;       // the action's object name
    const char* button;       // the toolbar button's object name
    const char* caption;      // menu text and button tip
    const char* icon;         // resources/toolbar/<icon>.svg
    const char* settingsKey;  // where the choice is remembered
    bool draw::ChartLook::*member;
};

inline constexpr LookOption kLookOptions[] = {
    {"ActionShowParameters", "ParametersButton", "顯示參數", "parameters", "chart/showParameters",
     &draw::ChartLook::parameters},
    {"ActionShowFlowLines", "FlowLinesButton", "顯示流程線", "flow_lines", "chart/showFlowLines",
     &draw::ChartLook::flowLines},
    {"ActionShowNotes", "NotesButton", "顯示備註", "notes", "chart/showNotes", &draw::ChartLook::notes},
};

// Adds one action per option to the view, after a separator, sets the view's look to the choices
// remembered, and from then on sets it and remembers each change.
void AddLookOptions(ChartView& view);

}  // namespace varnoki::gui
