/*
 * Checks how a voice word list is split into entries, loaded from a file, and looked for beside
 * the program before the installed share folder. It also checks how the list's encoding is decided
 * and converted to Big5. LoadVoiceWords reads the path that VoiceWordFilePath gives.
 */
#include <gtest/gtest.h>

#include <QDir>
#include <QTemporaryDir>

#include "core/document/voice_words.h"
#include "core/text/big5.h"
#include "document_test_support.h"

using namespace varnoki;
using Words = std::vector<std::string>;

// CR, LF and CRLF each end a line, and LF followed by CR counts as two ends. One final line end
// adds no entry, but a blank line before it adds an empty one. Empty input gives no entries.
TEST(VoiceWords, EveryLineIsAnEntryAndAFinalLineEndAddsNone) {
    const std::pair<std::string, Words> cases[] = {
        {"one\r\ntwo\r\nthree", {"one", "two", "three"}},
        {"one\r\ntwo\r\nthree\r\n", {"one", "two", "three"}},
        {"one\ntwo\nthree\n\n", {"one", "two", "three", ""}},
        {"one\rtwo\n\r\nthree", {"one", "two", "", "three"}},
        {"\xA4\x40(*)\r\n", {"\xA4\x40(*)"}},
        {"\r\n", {""}},
        {"", {}},
    };
    for (const auto& [bytes, words] : cases) EXPECT_EQ(document::SplitVoiceWords(bytes), words) << bytes;
}

// A missing file yields the 128 strings "0" to "127", while an existing empty file yields an empty
// list, so absence and emptiness differ.
TEST(VoiceWords, MissingFileGivesTheNumbersAndAnEmptyFileNothing) {
    QTemporaryDir dir;
    const Words numbers = document::LoadVoiceWords(dir.filePath("qvvoc.txt"));
    ASSERT_EQ(numbers.size(), 128u);
    EXPECT_EQ(numbers.front(), "0");
    EXPECT_EQ(numbers[12], "12");
    EXPECT_EQ(numbers.back(), "127");

    test_support::WriteBytes(dir.filePath("qvvoc.txt"), "");
    EXPECT_TRUE(document::LoadVoiceWords(dir.filePath("qvvoc.txt")).empty());
    test_support::WriteBytes(dir.filePath("qvvoc.txt"), "hello\r\n\r\nbye");
    EXPECT_EQ(document::LoadVoiceWords(dir.filePath("qvvoc.txt")), (Words{"hello", "", "bye"}));
}

// Given the program's folder, the lookup prefers qvvoc.txt there and otherwise returns
// share/varnoki/qvvoc.txt under the folder's parent, whether or not that file exists.
TEST(VoiceWords, TheListBesideTheProgramComesFirstThenTheInstalledOne) {
    QTemporaryDir root;
    const QString bin = root.filePath("bin");
    const QString shared = root.filePath("share/varnoki/qvvoc.txt");
    ASSERT_TRUE(QDir(root.path()).mkpath("bin") && QDir(root.path()).mkpath("share/varnoki"));

    // Neither: the one place to put it, which is no system folder once installed (bin/ is /usr/bin).
    EXPECT_EQ(document::VoiceWordFilePath(bin), shared);
    test_support::WriteBytes(shared, "installed\r\n");
    EXPECT_EQ(document::VoiceWordFilePath(bin), shared);
    EXPECT_EQ(document::LoadVoiceWords(document::VoiceWordFilePath(bin)), (Words{"installed"}));
    test_support::WriteBytes(root.filePath("bin/qvvoc.txt"), "beside\r\n");
    EXPECT_EQ(document::VoiceWordFilePath(bin), root.filePath("bin/qvvoc.txt"));
}

// With a byte-order mark, or for text like the second case, the list is converted to Big5, and an
// entry Big5 cannot hold becomes its index, as "2" shows. Every other case keeps its bytes, even
// bytes that also form valid UTF-8.
TEST(VoiceWords, AListSavedAsUtf8IsReadAsUtf8AndABig5ListAsItStands) {
    QTemporaryDir dir;
    const QString path = dir.filePath("qvvoc.txt");
    const std::pair<std::string, Words> cases[] = {
        // An entry Big5 cannot hold shows its voice number, as a missing list would.
        {"\xEF\xBB\xBF你好\r\n再見(*)\r\n😀\r\n", {text::Big5("你好").bytes(), text::Big5("再見(*)").bytes(), "2"}},
        {"你好\n", {text::Big5("你好").bytes()}},
        // Big5, also with bytes no converter knows, is never taken for UTF-8.
        {"\xA7\x41\xA6\x6E\r\n\x81\x40\xFF\r\n", {"\xA7\x41\xA6\x6E", "\x81\x40\xFF"}},
        {"\xE4\xBD\xA0\xA6", {"\xE4\xBD\xA0\xA6"}},  // not UTF-8 either
        {"\xC3\xA4\r\n", {"\xC3\xA4"}},              // Big5 that is also UTF-8 stays Big5
    };
    // The same path is rewritten for each case, so each load sees only that case's bytes.
    for (const auto& [bytes, words] : cases) {
        test_support::WriteBytes(path, bytes);
        EXPECT_EQ(document::LoadVoiceWords(path), words) << bytes;
    }
}
