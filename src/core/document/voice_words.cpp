#include "core/document/voice_words.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>

#include "core/document/shared_folder.h"
#include "core/files/files.h"
#include "core/text/big5.h"
#include "core/text/utf8_fallback.h"

namespace varnoki::document {
namespace {

// A list saved as UTF-8 is held as Big5 like any other. An entry with a character Big5 cannot hold is
// shown by its voice number, as a missing list would show it: the entry only labels that number.
std::vector<std::string> FromUtf8Words(const std::vector<std::string>& utf8) {
    std::vector<std::string> words;
    words.reserve(utf8.size());
    for (const std::string& word : utf8) {
        const QString unicode = QString::fromStdString(word);
        words.push_back(text::FirstUnencodable(unicode) ? std::to_string(words.size())
                                                        : text::UnicodeToBig5(unicode).bytes());
    }
    return words;
}

}  // namespace

std::vector<std::string> SplitVoiceWords(std::string_view bytes) {
    // The same line rules as a program text file.
    return files::SplitLines(bytes);
}

std::vector<std::string> NumberedVoiceWords() {
    std::vector<std::string> words;
    words.reserve(128);
    for (int i = 0; i < 128; ++i) words.push_back(std::to_string(i));
    return words;
}

std::vector<std::string> LoadVoiceWords(const QString& path) {
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly)) return NumberedVoiceWords();
    const QByteArray bytes = file.readAll();
    if (file.error() != QFileDevice::NoError) return NumberedVoiceWords();
    const std::string_view content = files::View(bytes);
    const std::optional<QString> unicode = text::DecodeUtf8InsteadOfBig5(content);
    if (!unicode) return SplitVoiceWords(content);
    return FromUtf8Words(SplitVoiceWords(unicode->toStdString()));
}

QString VoiceWordFilePath(const QString& programDir) {
    const QString name = QString::fromLatin1(kVoiceWordFileName);
    const QString beside = QDir(programDir).filePath(name);
    if (QFile::exists(beside)) return beside;
    // Where a missing list is to go: the shared folder, which an installed program has (bin/ beside
    // the program is a system folder then, /usr/bin) and the build tree has as well.
    return QDir(SharedFolder(programDir)).filePath(name);
}

std::vector<std::string> LoadVoiceWordsBesideProgram() {
    return LoadVoiceWords(VoiceWordFilePath(QCoreApplication::applicationDirPath()));
}

}  // namespace varnoki::document
