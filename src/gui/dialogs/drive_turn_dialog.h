#pragma once

#include "gui/dialogs/parameter_dialog.h"

namespace varnoki::gui {

// The drive and turn dialogs: the four actions in a radio group, then the time as an edit and a bar.
class DriveTurnDialog : public ParameterDialog {
    Q_OBJECT
protected:
    DriveTurnDialog(const char* name, const char* caption, const char* actions, Prompts& prompts, QWidget* parent);
};

class TFormZhiXing : public DriveTurnDialog {
    Q_OBJECT
public:
    TFormZhiXing(Prompts& prompts, QWidget* parent);
};

class TFormZhuanXiang : public DriveTurnDialog {
    Q_OBJECT
public:
    TFormZhuanXiang(Prompts& prompts, QWidget* parent);
};

}  // namespace varnoki::gui
