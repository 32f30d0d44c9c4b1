#include "gui/dialogs/dispatch_table.h"

#include <algorithm>

namespace varnoki::gui {

// DispatchRows() is defined beside the dialogs it names, in kinds/dispatch_rows.cpp: the frame
// reads the rows but must not know the kinds' dialogs.
const DispatchRow* FindDispatchRow(chart::Kind kind) {
    const std::span<const DispatchRow> rows = DispatchRows();
    const auto row = std::find_if(rows.begin(), rows.end(), [kind](const DispatchRow& r) { return r.kind == kind; });
    return row == rows.end() ? nullptr : &*row;
}

}  // namespace varnoki::gui
