/*
 * Ties the view's look to the program settings through each LookOption's member pointer, so one
 * table pairs every settings key with its field of draw::ChartLook.
 */
#include "gui/chart/look_options.h"

#include "gui/chart/chart_view.h"
#include "gui/common/settings.h"

namespace varnoki::gui {

void RestoreLook(ChartView& view) {
    draw::ChartLook look = view.Look();
    // A key never saved reads as false, so that option starts off.
    for (const LookOption& option : kLookOptions)
        look.*option.member = ProgramSettings().value(QLatin1String(option.settingsKey), false).toBool();
    view.SetLook(look);
}

bool Shows(const ChartView& view, const LookOption& option) { return view.Look().*option.member; }

void ChangeLook(ChartView& view, const LookOption& option, bool on) {
    draw::ChartLook changed = view.Look();
    changed.*option.member = on;
    view.SetLook(changed);
    ProgramSettings().setValue(QLatin1String(option.settingsKey), on);
}

}  // namespace varnoki::gui
