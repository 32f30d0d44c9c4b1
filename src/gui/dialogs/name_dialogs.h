#pragma once

#include "gui/dialogs/parameter_dialog.h"

namespace varnoki::gui {

// The four dialogs that ask for one typed name: a label and an edit on a one-row panel.
class NameDialog : public ParameterDialog {
    Q_OBJECT
protected:
    NameDialog(const char* name, const char* caption, const char* prompt, int editLeft, Prompts& prompts,
               QWidget* parent);
};

class TFormGOTOBegin : public NameDialog {
    Q_OBJECT
public:
    TFormGOTOBegin(Prompts& prompts, QWidget* parent);
};

class TFormGOTOEnd : public NameDialog {
    Q_OBJECT
public:
    TFormGOTOEnd(Prompts& prompts, QWidget* parent);
};

class TFormSubBegin : public NameDialog {
    Q_OBJECT
public:
    TFormSubBegin(Prompts& prompts, QWidget* parent);
};

class TFormGOSUB : public NameDialog {
    Q_OBJECT
public:
    TFormGOSUB(Prompts& prompts, QWidget* parent);
};

}  // namespace varnoki::gui
