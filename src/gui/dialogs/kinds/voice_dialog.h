#pragma once

#include <string>
#include <vector>

#include "gui/dialogs/parameter_dialog.h"

namespace varnoki::gui {

// Voice module: the phrase, picked from the voice word list (or typed).
class VoiceDialog : public ParameterDialog {
    Q_OBJECT
public:
    // `words` (Big5) is the voice word list read at start-up; entry n is voice number n.
    VoiceDialog(const std::vector<std::string>& words, Prompts& prompts, QWidget* parent);

private:
    void FormCreate(const std::vector<std::string>& words);
    // Without a word list the pupil sees only numbers: one line under the buttons says where the
    // list goes. The dialog grows by that line, so no control moves.
    void ShowMissingWordsHint();
};

}  // namespace varnoki::gui
