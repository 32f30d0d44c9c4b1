#pragma once

#include "gui/dialogs/parameter_dialog.h"

namespace varnoki::gui {

// Counted loop head: the count and the loop variable.
class TFormFORBegin : public ParameterDialog {
    Q_OBJECT
public:
    TFormFORBegin(Prompts& prompts, QWidget* parent);
};

// Counted loop tail: the loop variable, tied to its head only by naming the same one.
class TFormFOREnd : public ParameterDialog {
    Q_OBJECT
public:
    TFormFOREnd(Prompts& prompts, QWidget* parent);
};

}  // namespace varnoki::gui
