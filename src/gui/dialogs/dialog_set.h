#pragma once

#include <map>
#include <string>
#include <vector>

#include "core/chart/kind.h"

class QWidget;

namespace varnoki::gui {

class ParameterDialog;
class Prompts;

// Every parameter dialog, made from the dispatch rows once at start-up, in the rows' order, and kept
// until the main window goes: a dialog keeps what the person left in it between showings.
class DialogSet {
public:
    // `voiceWords` (Big5) fills the voice dialog's list. The dialogs are children of `parent`.
    // Throws std::logic_error when a row names a control its dialog does not have.
    DialogSet(Prompts& prompts, const std::vector<std::string>& voiceWords, QWidget* parent);

    // The dialog that edits blocks of `kind`, bound to its row; nullptr when there is none.
    ParameterDialog* Find(chart::Kind kind) const;
    // In the order they were created.
    const std::vector<ParameterDialog*>& All() const { return dialogs_; }

private:
    std::vector<ParameterDialog*> dialogs_;
    std::map<chart::Kind, ParameterDialog*> byKind_;
};

}  // namespace varnoki::gui
