/*
 * Tests the file helpers. SplitLines cuts bytes at CR LF, LF or a lone CR. WriteFileAtomically
 * replaces a file's content without leaving a temporary behind, and ReadWholeFile reads it back
 * byte for byte. Every failure throws an Error that names the kind of file and the native path and
 * ends with a reason in the program's words. FileErrorReason is tried against /dev/full.
 */
#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <functional>

#include "core/error.h"
#include "core/files/files.h"

using namespace varnoki;
using Lines = std::vector<std::string>;

TEST(SplitLines, AcceptsEveryLineEnd) {
    struct Case {
        std::string bytes;
        Lines lines;
    };
    // "\n\r" is two line ends and gives an empty line, and "\r\r\n" is a CR followed by a CR LF. A
    // final line end adds no empty line, yet "\r\n" alone yields one empty line.
    const Case cases[] = {
        {"a\r\nb\nc\rd", {"a", "b", "c", "d"}},
        {"a\r\n", {"a"}},
        {"a", {"a"}},
        {"", {}},
        {"\r\n", {""}},
        {"a\n\rb", {"a", "", "b"}},
        {"a\r\r\nb\n\n", {"a", "", "b", ""}},
        {"a\n\nb\r\r\n", {"a", "", "b", ""}},
        {"\xEF\xBB\xBF"
         "x\r\n",
         {"\xEF\xBB\xBF"
          "x"}},  // no test of the content, a mark stays text
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.bytes);
        EXPECT_EQ(files::SplitLines(c.bytes), c.lines);
    }
}

TEST(Files, WriteAtomicallyReplacesAndReadsBack) {
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    const QString path = dir.filePath("chart.lcs");
    files::WriteFileAtomically(path, "old", QStringLiteral("流程圖文件"));
    // The explicit length of 9 keeps the embedded NUL, which must survive the round trip.
    files::WriteFileAtomically(path, std::string_view("new\0bytes", 9), QStringLiteral("流程圖文件"));
    EXPECT_EQ(files::ReadWholeFile(path, QStringLiteral("流程圖文件")), QByteArray("new\0bytes", 9));
    EXPECT_EQ(QDir(dir.path()).entryList(QDir::Files), QStringList{"chart.lcs"});  // no temporary left
}

TEST(Files, ErrorsNameTheKindAndThePath) {
    QTemporaryDir dir;
    const QString missing = dir.filePath("missing/chart.lcs");
    // The folder does not exist, so both writing and reading fail. Each message must hold the kind
    // of file followed by 「 and the path with native separators.
    for (const auto& attempt : std::vector<std::function<void()>>{
             [&] { files::WriteFileAtomically(missing, "x", QStringLiteral("流程圖文件")); },
             [&] { files::ReadWholeFile(missing, QStringLiteral("流程圖文件")); }}) {
        try {
            attempt();
            ADD_FAILURE() << "no error";
        } catch (const Error& e) {
            const QString message = QString::fromUtf8(e.what());
            EXPECT_TRUE(message.contains(QStringLiteral("流程圖文件「"))) << e.what();
            EXPECT_TRUE(message.contains(QDir::toNativeSeparators(missing))) << e.what();
        }
    }
}

TEST(Files, CommonFailuresAreSaidInTheProgramsWords) {
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    struct Case {
        std::function<void()> attempt;
        QString reason;
    };
    const Case cases[] = {
        {[&] { files::ReadWholeFile(dir.filePath("absent.lcs"), QStringLiteral("流程圖文件")); },
         QStringLiteral("找不到這個文件")},
        {[&] { files::ReadWholeFile(dir.path(), QStringLiteral("流程圖文件")); },
         QStringLiteral("這是一個文件夾，不是文件")},
        {[&] { files::WriteFileAtomically(dir.filePath("missing/chart.lcs"), "x", QStringLiteral("流程圖文件")); },
         QStringLiteral("文件夾不存在")},
        {[&] { files::WriteFileAtomically(dir.path(), "x", QStringLiteral("流程圖文件")); },
         QStringLiteral("這是一個文件夾，不是文件")},
    };
    // Only the end of each message is checked, so the reason must come last, after the kind and
    // the path.
    for (const Case& c : cases) {
        try {
            c.attempt();
            ADD_FAILURE() << "no error";
        } catch (const Error& e) {
            EXPECT_TRUE(QString::fromUtf8(e.what()).endsWith(c.reason)) << e.what();
        }
    }
}

TEST(Files, AFullDiskIsNamedAsSuch) {
    QFile full(QStringLiteral("/dev/full"));
    // The test is skipped where /dev/full cannot be opened. Unbuffered makes the write fail at
    // once with -1, and the reason must then read as a full disk.
    if (!full.open(QIODevice::WriteOnly | QIODevice::Unbuffered)) GTEST_SKIP() << "no /dev/full here";
    EXPECT_EQ(full.write("bytes", 5), -1);
    EXPECT_EQ(files::FileErrorReason(full, full.fileName(), files::FileAccess::Write),
              QStringLiteral("磁盤空間不足或系統資源不足"));
}
