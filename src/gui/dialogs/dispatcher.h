#pragma once

#include "core/chart/chart.h"

class QWidget;

namespace varnoki::gui {

class DialogSet;
class Prompts;

// Opens the selected block's parameter dialog, loaded from its record, and applies how it was
// closed: OK rewrites the record (and the text of the blocks that show a parameter), Delete removes
// the block, Cancel leaves everything.
class Dispatcher {
public:
    Dispatcher(chart::Chart& chart, DialogSet& dialogs, Prompts& prompts, QWidget& window);

    // The flowchart's double click, and Enter on a selected block. Acts on the selected object,
    // not on whatever lies under the pointer.
    void EditSelectedBlock();

private:
    chart::Chart& chart_;
    DialogSet& dialogs_;
    Prompts& prompts_;
    QWidget& window_;
};

}  // namespace varnoki::gui
