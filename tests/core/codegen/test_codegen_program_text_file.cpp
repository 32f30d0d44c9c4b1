/*
 * Checks the program text file functions. WriteProgramTextFile stores Big5 lines each ended by
 * CRLF, and ReadProgramTextFile reads them back. LoadProgramTextFile also converts UTF-8 files to
 * Big5 and reports that it did, and EncodeProgramText turns the pane's text back into Big5 lines.
 * Failures must throw Error naming the file path, or the line and character at fault.
 */
#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <functional>

#include "core/codegen/program_text_file.h"
#include "core/error.h"
#include "core/text/big5.h"

using namespace varnoki;
using Lines = std::vector<std::string>;

namespace {

// If opening fails, the expectation records it and readAll on the closed file gives an empty
// string.
std::string FileBytes(const QString& path) {
    QFile file(path);
    EXPECT_TRUE(file.open(QIODevice::ReadOnly));
    return file.readAll().toStdString();
}

// Passes only if the action throws Error whose message holds the path as QDir::toNativeSeparators
// prints it; finishing without an error fails.
void ExpectErrorNaming(const std::function<void()>& action, const QString& path) {
    try {
        action();
        FAIL() << "no error";
    } catch (const Error& e) {
        EXPECT_NE(std::string(e.what()).find(QDir::toNativeSeparators(path).toStdString()), std::string::npos)
            << e.what();
    }
}

}  // namespace

TEST(ProgramTextFile, WritesBig5LinesEachEndedByCrLf) {
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    const QString path = dir.filePath("program.txt");
    const std::string label = text::Big5("標號").bytes();
    // The final empty string is also written as its own CRLF, so the file ends in two line breaks
    // and reading gives back all three lines.
    const Lines lines{R"(10 REM "VARNOKI")", "20 REM \"GOTO " + label + "\"", ""};

    codegen::WriteProgramTextFile(path, lines);
    EXPECT_EQ(FileBytes(path), "10 REM \"VARNOKI\"\r\n20 REM \"GOTO " + label + "\"\r\n\r\n");
    EXPECT_EQ(codegen::ReadProgramTextFile(path), lines);

    // Saving again replaces the whole file; no lines make an empty file.
    codegen::WriteProgramTextFile(path, Lines{});
    EXPECT_EQ(FileBytes(path), "");
    EXPECT_TRUE(codegen::ReadProgramTextFile(path).empty());
}

TEST(ProgramTextFile, ErrorsNameTheFile) {
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    // The folder does not exist, so the file cannot be created there.
    const QString missingFolder = dir.filePath("missing/program.txt");
    ExpectErrorNaming([&] { codegen::WriteProgramTextFile(missingFolder, Lines{"10 REM \"VARNOKI\""}); },
                      missingFolder);
    const QString missingFile = dir.filePath("absent.txt");
    ExpectErrorNaming([&] { codegen::ReadProgramTextFile(missingFile); }, missingFile);
    // Reading a missing file throws without creating it.
    EXPECT_FALSE(QFile::exists(missingFile));
}

TEST(ProgramTextFile, LoadsBig5AsItIsAndConvertsUtf8FromOtherEditors) {
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    struct Case {
        const char* name;
        QByteArray bytes;
        Lines lines;
        bool converted;
    };
    const std::string label = text::Big5("標號").bytes();
    // Only the two UTF-8 files holding the source's Chinese text count as converted. Bytes that
    // are also valid Big5 stay unchanged, bytes valid as neither are kept as they are, and the
    // byte order mark is dropped.
    const Case cases[] = {
        {"big5",
         QByteArray::fromStdString("10 REM \"GOTO " + label + "\"\r\n"),
         {"10 REM \"GOTO " + label + "\""},
         false},
        {"ascii", "10 REM \"FDX\"\n", {"10 REM \"FDX\""}, false},
        {"big5 that is also utf8", "10 REM \"\xC3\xA4\"\r\n", {"10 REM \"\xC3\xA4\""}, false},
        {"neither", "10 REM \"\x81\x40\xF9\xF9\xFF\"\r\n", {"10 REM \"\x81\x40\xF9\xF9\xFF\""}, false},
        {"utf8", "10 REM \"GOTO 標號\"\n20 REM \"END\"\n", {"10 REM \"GOTO " + label + "\"", "20 REM \"END\""}, true},
        {"utf8 with mark",
         "\xEF\xBB\xBF"
         "10 REM \"標號\"\r\n",
         {"10 REM \"" + label + "\""},
         true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const QString path = dir.filePath(QString::fromLatin1(c.name) + ".txt");
        QFile file(path);
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        file.write(c.bytes);
        file.close();
        const codegen::LoadedProgramText loaded = codegen::LoadProgramTextFile(path);
        EXPECT_EQ(loaded.lines, c.lines);
        EXPECT_EQ(loaded.convertedFromUtf8, c.converted);
    }
}

TEST(ProgramTextFile, Utf8ThatBig5CannotHoldIsRefusedNamingLineAndCharacter) {
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    const QString path = dir.filePath("emoji.txt");
    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    // The first line converts; the second holds a character Big5 lacks, so loading fails with the
    // line number, the character, its code point and the file path.
    file.write("10 REM \"標號\"\n20 REM \"go 😀\"\n");
    file.close();
    try {
        codegen::LoadProgramTextFile(path);
        FAIL() << "no error";
    } catch (const Error& e) {
        const QString message = QString::fromUtf8(e.what());
        EXPECT_TRUE(message.contains(QStringLiteral("第2行的字符「😀」(U+1F600)"))) << e.what();
        EXPECT_TRUE(message.contains(QDir::toNativeSeparators(path))) << e.what();
    }
}

TEST(ProgramTextFile, EncodingThePaneNamesTheLineOfAnUnholdableCharacter) {
    // An empty pane gives no lines, and a final newline adds no empty line, while a blank line
    // between two others stays.
    EXPECT_EQ(codegen::EncodeProgramText(QString()), Lines{});
    EXPECT_EQ(codegen::EncodeProgramText(QStringLiteral("10 REM \"FDX\"\n\n20 REM \"END\"\n")),
              (Lines{"10 REM \"FDX\"", "", "20 REM \"END\""}));
    try {
        codegen::EncodeProgramText(QStringLiteral("10 REM \"FDX\"\n20 REM \"é\"\n30 REM \"€\""));
        FAIL() << "no error";
    } catch (const Error& e) {
        EXPECT_TRUE(QString::fromUtf8(e.what()).startsWith(QStringLiteral("第2行的字符「é」(U+00E9)"))) << e.what();
    }
}

// The pane shows what it loaded and saves it back: bytes no converter knows come back as they were,
// the line where a pasted raw byte would spell another character is refused.
TEST(ProgramTextFile, ThePaneGivesBackEveryByteItShowed) {
    // Each line enters the pane as Big5ToUnicode shows it and must come back as the same bytes,
    // including the third line's last byte, which has no second byte after it.
    const Lines lines{"10 REM \"VARNOKI\"", "20 REM \"\xA2\xCC\x81\x40\xFE\xFE\"", "30 REM \"\xA4"};
    QStringList pane;
    for (const std::string& line : lines) pane << text::Big5ToUnicode(text::Big5View(line));
    EXPECT_EQ(codegen::EncodeProgramText(pane.join(QLatin1Char('\n'))), lines);

    pane.last() += QLatin1Char('@');  // raw A4 before "@" is the character A4 40
    try {
        codegen::EncodeProgramText(pane.join(QLatin1Char('\n')));
        FAIL() << "no error";
    } catch (const Error& e) {
        EXPECT_TRUE(QString::fromUtf8(e.what()).startsWith(QStringLiteral("第3行"))) << e.what();
    }
}
