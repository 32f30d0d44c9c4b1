/*
 * Builds the voice-module dialog from its three-row control table, fills the phrase list from the
 * Big5 word list read at start-up, and, when that list equals document::NumberedVoiceWords(), adds
 * a wrapped hint under the buttons naming the word file and the folder it belongs in.
 */
#include "gui/dialogs/kinds/voice_dialog.h"

#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>
#include <QLabel>

#include "core/document/voice_words.h"
#include "core/text/big5.h"
#include "gui/widgets/editable_list.h"

namespace varnoki::gui {
namespace {

using enum ControlKind;

constexpr ControlRow kVoiceControls[] = {
    {kVoicePhraseLabel, Label, 16, 13, 0, 0, "語音: "},
    {kVoicePhraseList, List, 74, 10, 231, 0},
    {kVoiceGenderHint, Label, 112, 50, 161, 42, "帶(*)表示:\n在男聲模塊中發音為女聲,\n在女聲模塊中發音為男聲.", nullptr,
     0, 0, 14},
};

}  // namespace

VoiceDialog::VoiceDialog(const std::vector<std::string>& words, Prompts& prompts, QWidget* parent)
    : ParameterDialog(kVoiceDialogName, "語音模塊", {328, 156, 313, 108}, kVoiceControls, prompts, parent) {
    FillPhraseList(words);
}

void VoiceDialog::FillPhraseList(const std::vector<std::string>& words) {
    EditableList& list = Require<EditableList>(kVoicePhraseList);
    list.clear();
    // Each Big5 word is decoded for display and kept in its place, so item n of the list stays
    // voice number n.
    for (const std::string& word : words) list.addItem(text::Big5ToUnicode(text::Big5View(word)));
    list.SetItemIndex(0);
    // The numbered stand-in is what start-up gives when it found no word file.
    if (words == document::NumberedVoiceWords()) ShowMissingWordsHint();
}

// Runs after the base constructor has fixed the size at 328 × 156, so the hint starts at y 156, is
// 328 − 16 = 312 wide, and the dialog grows by the wrapped height plus 8.
void VoiceDialog::ShowMissingWordsHint() {
    const QString folder =
        QFileInfo(document::VoiceWordFilePath(QCoreApplication::applicationDirPath())).absolutePath();
    auto* hint =
        new QLabel(QStringLiteral("沒有找到語音詞表：把 %1 放在 %2，就能按詞選擇。")
                       .arg(QString::fromLatin1(document::kVoiceWordFileName), QDir::toNativeSeparators(folder)),
                   this);
    hint->setObjectName(QLatin1String(kVoiceWordListHint));
    hint->setWordWrap(true);
    hint->setTextInteractionFlags(Qt::TextSelectableByMouse);
    constexpr int kMargin = 8;
    const int width = this->width() - 2 * kMargin;
    // With word wrap on, heightForWidth gives the height the text needs at that width.
    const int height = hint->heightForWidth(width);
    hint->setGeometry(kMargin, this->height(), width, height);
    setFixedSize(this->width(), this->height() + height + kMargin);
}

}  // namespace varnoki::gui
