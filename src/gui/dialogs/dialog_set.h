#pragma once

#include <string>
#include <string_view>
#include <vector>

class QWidget;

namespace varnoki::gui {

class ParameterDialog;
class Prompts;

// Every parameter dialog, created once at start-up in a fixed order and kept until the main window
// goes: a dialog keeps what the person left in it between showings.
class DialogSet {
public:
    // `voiceWords` (Big5) fills the voice dialog's list. The dialogs are children of `parent`.
    DialogSet(Prompts& prompts, const std::vector<std::string>& voiceWords, QWidget* parent);

    // By objectName ("FormZhiXing"); nullptr when there is none.
    ParameterDialog* Find(std::string_view name) const;
    // In the order they were created.
    const std::vector<ParameterDialog*>& All() const { return dialogs_; }

private:
    // Typed texts become Big5 record values; the plain (unescaped) ones must not hold "<" either.
    void GuardTypedTexts();

    std::vector<ParameterDialog*> dialogs_;
};

}  // namespace varnoki::gui
