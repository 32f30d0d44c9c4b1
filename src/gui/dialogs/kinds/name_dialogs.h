#pragma once

#include "gui/dialogs/parameter_dialog.h"

namespace varnoki::gui {

inline constexpr char kLabelDialogName[] = "LabelDialog";                      // FormGOTOBegin
inline constexpr char kJumpDialogName[] = "JumpDialog";                        // FormGOTOEnd
inline constexpr char kSubroutineStartDialogName[] = "SubroutineStartDialog";  // FormSubBegin
inline constexpr char kCallDialogName[] = "CallDialog";                        // FormGOSUB
inline constexpr char kNamePrompt[] = "NamePrompt";                            // Label1
inline constexpr char kNameEdit[] = "NameEdit";                                // Edit1

// The four dialogs that ask for one typed name: a label and an edit on a one-row panel.
class NameDialog : public ParameterDialog {
    Q_OBJECT
protected:
    NameDialog(const char* name, const char* caption, const char* prompt, int editLeft, Prompts& prompts,
               QWidget* parent);
};

class LabelDialog : public NameDialog {
    Q_OBJECT
public:
    LabelDialog(Prompts& prompts, QWidget* parent);
};

class JumpDialog : public NameDialog {
    Q_OBJECT
public:
    JumpDialog(Prompts& prompts, QWidget* parent);
};

class SubroutineStartDialog : public NameDialog {
    Q_OBJECT
public:
    SubroutineStartDialog(Prompts& prompts, QWidget* parent);
};

class CallDialog : public NameDialog {
    Q_OBJECT
public:
    CallDialog(Prompts& prompts, QWidget* parent);
};

}  // namespace varnoki::gui
