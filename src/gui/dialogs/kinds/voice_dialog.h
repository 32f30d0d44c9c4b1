#pragma once

#include <string>
#include <vector>

#include "gui/dialogs/parameter_dialog.h"

namespace varnoki::gui {

inline constexpr char kVoiceDialogName[] = "VoiceDialog";          // FormVOICEX
inline constexpr char kVoicePhraseLabel[] = "VoicePhraseLabel";    // Label1
inline constexpr char kVoicePhraseList[] = "VoicePhraseList";      // ComboBox1
inline constexpr char kVoiceGenderHint[] = "VoiceGenderHint";      // Label2
inline constexpr char kVoiceWordListHint[] = "VoiceWordListHint";  // shown only without a word list

// Voice module: the phrase, picked from the voice word list (or typed).
class VoiceDialog : public ParameterDialog {
    Q_OBJECT
public:
    // `words` (Big5) is the voice word list read at start-up; entry n is voice number n.
    VoiceDialog(const std::vector<std::string>& words, Prompts& prompts, QWidget* parent);

private:
    void FillPhraseList(const std::vector<std::string>& words);
    // Without a word list the pupil sees only numbers: one line under the buttons says where the
    // list goes. The dialog grows by that line, so no control moves.
    void ShowMissingWordsHint();
};

}  // namespace varnoki::gui
