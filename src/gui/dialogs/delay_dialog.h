#pragma once

#include "gui/dialogs/parameter_dialog.h"

namespace varnoki::gui {

// Delay: the time as an edit and a bar.
class TFormYanShi : public ParameterDialog {
    Q_OBJECT
public:
    TFormYanShi(Prompts& prompts, QWidget* parent);
};

}  // namespace varnoki::gui
