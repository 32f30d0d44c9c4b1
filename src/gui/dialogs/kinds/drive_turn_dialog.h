#pragma once

#include "gui/dialogs/parameter_dialog.h"

namespace varnoki::gui {

// The drive and turn dialogs: the four actions in a radio group, then the time as an edit and a bar.
class DriveTurnDialog : public ParameterDialog {
    Q_OBJECT
protected:
    DriveTurnDialog(const char* name, const char* caption, const char* actions, Prompts& prompts, QWidget* parent);
};

class DriveDialog : public DriveTurnDialog {
    Q_OBJECT
public:
    DriveDialog(Prompts& prompts, QWidget* parent);
};

class TurnDialog : public DriveTurnDialog {
    Q_OBJECT
public:
    TurnDialog(Prompts& prompts, QWidget* parent);
};

}  // namespace varnoki::gui
