/*
 * Runs the varnoki-cli binary as a child process on charts saved through the core library, the
 * shipped example and small hand-written files, and checks what it prints, writes and exits with.
 * generate and convert are compared byte for byte with what the core library produces for the same
 * file or with hand-written expected files. check is held to one line per finding or a single
 * passing line per chart. Exit code 0 is a success, 1 is a finding or output that could not be
 * written, and 2 is bad usage or an unreadable chart, with the worst code winning when several
 * charts are checked.
 */
#include <gtest/gtest.h>

#include <QFile>
#include <QProcess>
#include <QTemporaryDir>

#include "core/chart/chart.h"
#include "core/chart/record.h"
#include "core/codegen/program_text_file.h"
#include "core/document/chart_program.h"
#include "core/document/session.h"
#include "core/text/big5.h"

using namespace varnoki;
using chart::Kind;

namespace {

// Standard output stays as raw bytes because generate writes Big5 program text that must compare
// byte for byte; only the error output is decoded as UTF-8.
struct CliRun {
    int exitCode;
    QByteArray out;
    QString error;
};

// The child inherits the test's environment. A run longer than 30 seconds fails the expectation,
// but whatever output was read is still returned.
CliRun RunCli(const QStringList& args) {
    QProcess process;
    process.start(QString::fromUtf8(VARNOKI_CLI), args);
    EXPECT_TRUE(process.waitForFinished(30000)) << args.join(' ').toStdString();
    return {process.exitCode(), process.readAllStandardOutput(), QString::fromUtf8(process.readAllStandardError())};
}

// Fixture charts live under VARNOKI_TEST_DATA/documents; the name is appended without any check
// that the file exists.
QString Data(const char* name) { return QString::fromUtf8(VARNOKI_TEST_DATA "/documents/") + QString::fromUtf8(name); }
QString Example() { return QString::fromUtf8(VARNOKI_EXAMPLES "/patrol_robot.lcs"); }

QByteArray FileBytes(const QString& path) {
    QFile file(path);
    EXPECT_TRUE(file.open(QIODevice::ReadOnly)) << path.toStdString();
    return file.readAll();
}

// The size is passed explicitly so that zero bytes inside the string are kept.
QByteArray Bytes(const std::string& bytes) { return QByteArray(bytes.data(), static_cast<qsizetype>(bytes.size())); }

// A chart the program itself saved: every block that takes part in the program text's numbering.
QString SaveChart(const QTemporaryDir& dir) {
    chart::Chart chart;
    // Appends a block of the given kind and stores the record that WriteRecord builds from the
    // fields.
    const auto add = [&](Kind kind, const chart::RecordFields& fields) {
        chart.SetBlockRecord(chart.AppendBlock(kind), chart::WriteRecord(kind, fields));
    };
    add(Kind::Label, {{"label", text::Big5("開始").bytes()}});
    add(Kind::Melody, {{"key", "1"}, {"keycmd", "-1"}, {"content", "A4\"02"}});
    add(Kind::Call, {{"sub", "beep"}});
    // The condition and the jump's label go through EscapeValue before they are stored, while the
    // Label and Call fields above are stored as given.
    add(Kind::ConditionalJump,
        {{"condition", chart::EscapeValue("A<3")}, {"label", chart::EscapeValue(text::Big5("開始").bytes())}});
    add(Kind::Expression, {{"command", chart::EscapeValue(text::Big5("PRINT \"好\"").bytes())}});
    add(Kind::End, {});
    add(Kind::SubroutineStart, {{"sub", "beep"}});
    add(Kind::SubroutineEnd, {});
    const QString path = dir.filePath("saved.lcs");
    // Saved through DocumentSession, so the file is exactly what the program's own save writes.
    document::DocumentSession(chart, {}).Save(path);
    return path;
}

}  // namespace

TEST(CliDocuments, GenerateGivesTheProgramTextOfTheCore) {
    QTemporaryDir dir;
    for (const QString& chartPath : {SaveChart(dir), Example()}) {
        SCOPED_TRACE(chartPath.toStdString());
        // The expected text is what the core library gives for the same file, so the CLI must
        // match it on stdout, in the -o file, and, with --utf8, as each line converted from Big5
        // and ended with '\n' instead of the bytes of ProgramTextFileBytes.
        const std::vector<std::string> lines = document::ProgramTextOfChartFile(chartPath);
        const QByteArray expected = Bytes(codegen::ProgramTextFileBytes(lines));

        const CliRun toStdout = RunCli({"generate", chartPath});
        EXPECT_EQ(toStdout.exitCode, 0) << toStdout.error.toStdString();
        EXPECT_EQ(toStdout.out, expected);

        const QString program = dir.filePath("program.txt");
        EXPECT_EQ(RunCli({"generate", chartPath, "-o", program}).exitCode, 0);
        EXPECT_EQ(FileBytes(program), expected);

        QByteArray utf8;
        for (const std::string& line : lines) utf8 += text::Big5ToUnicode(text::Big5View(line)).toUtf8() + '\n';
        EXPECT_EQ(RunCli({"generate", "--utf8", chartPath}).out, utf8);
    }
    // For the saved chart, the generated text must not contain the raw field prefixes "label: " or
    // "sub: ".
    const QByteArray resolved = RunCli({"generate", SaveChart(dir)}).out;
    EXPECT_FALSE(resolved.contains("label: ") || resolved.contains("sub: ")) << resolved.toStdString();
}

// The expected texts were written out by hand from the statement table and the numbering rules, not taken
// from a run, so this test holds even when the tool and the library it calls go wrong together.
TEST(CliDocuments, GenerateWritesTheProgramTextWrittenOutByHand) {
    QTemporaryDir dir;
    const struct {
        QString chart;
        const char* program;
    } cases[] = {
        {Example(), "patrol_robot.txt"},  // a label taken by a conditional jump, a loop, the melody's two lines
        {Data("big5_names.lcs"), "big5_names.txt"},  // Big5 names stored as typed and escaped, quotes doubled
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.chart.toStdString());
        const QByteArray expected =
            FileBytes(QString::fromUtf8(VARNOKI_TEST_DATA "/programs/") + QString::fromUtf8(c.program));
        // A missing expected file would read as empty bytes and could then match an empty output,
        // so an empty file stops the case.
        ASSERT_FALSE(expected.isEmpty());

        const CliRun toStdout = RunCli({"generate", c.chart});
        EXPECT_EQ(toStdout.exitCode, 0) << toStdout.error.toStdString();
        EXPECT_EQ(toStdout.out, expected);

        const QString program = dir.filePath("program.txt");
        EXPECT_EQ(RunCli({"generate", c.chart, "-o", program}).exitCode, 0);
        EXPECT_EQ(FileBytes(program), expected);
    }
}

TEST(CliDocuments, OutputThatCannotBeWrittenIsAFailure) {
    for (const QStringList& args : {QStringList{"generate", Example()}, QStringList{"generate", "--utf8", Example()}}) {
        QProcess process;
        // On Linux every write to /dev/full fails, so the CLI must notice the failed write, exit 1
        // and say 無法寫到標準輸出 (cannot write to standard output), in both the Big5 and the --utf8
        // mode.
        process.setStandardOutputFile(QStringLiteral("/dev/full"));
        process.start(QString::fromUtf8(VARNOKI_CLI), args);
        ASSERT_TRUE(process.waitForFinished(30000));
        EXPECT_EQ(process.exitCode(), 1) << args.join(' ').toStdString();
        EXPECT_TRUE(QString::fromUtf8(process.readAllStandardError()).contains(QStringLiteral("無法寫到標準輸出")));
    }
}

TEST(CliDocuments, ConvertWritesWhatSaveWritesAfterOpen) {
    QTemporaryDir dir;
    const QString out = dir.filePath("out.lcs");
    const CliRun example = RunCli({"convert", Example(), "-o", out});
    EXPECT_EQ(example.exitCode, 0) << example.error.toStdString();
    // The example is already in the form the program saves, so converting it changes nothing.
    EXPECT_EQ(FileBytes(out), FileBytes(Example())) << "the example is kept byte for byte";

    // The foreign chart is held to what an Open followed by a Save through the core session
    // writes, not to its own bytes.
    const CliRun foreign = RunCli({"convert", Data("foreign.lcs"), "-o", out});
    EXPECT_EQ(foreign.exitCode, 0) << foreign.error.toStdString();
    chart::Chart chart;
    document::DocumentSession session(chart, {});
    session.Open(Data("foreign.lcs"));
    session.Save(dir.filePath("core.lcs"));
    EXPECT_EQ(FileBytes(out), FileBytes(dir.filePath("core.lcs")));
}

TEST(CliDocuments, CheckReportsOneLineEachAndExitsOneWhenSomethingWasFound) {
    const CliRun clean = RunCli({"check", Example()});
    EXPECT_EQ(clean.exitCode, 0) << clean.out.toStdString();
    // A passing chart prints exactly its path, ": ", "no problems found" and a newline.
    EXPECT_EQ(QString::fromUtf8(clean.out), Example() + QString::fromUtf8(": 沒有發現問題\n"));

    QTemporaryDir dir;
    const QString path = dir.filePath("broken.lcs");
    {
        QFile file(path);
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        // The first record's finding must name block 1 as 「無條件跳轉」; the second record's finding
        // must mention NEXT B.
        file.write(
            "<MERVANTO><record><CtrlNode type=\"12\"><label>nowhere</label></CtrlNode></record>"
            "<record><CtrlNode type=\"10\"><var>1</var></CtrlNode></record></MERVANTO>");
    }
    const CliRun broken = RunCli({"check", path});
    EXPECT_EQ(broken.exitCode, 1);
    // SkipEmptyParts drops the empty piece after the final newline, so the count is the number of
    // printed lines.
    const QStringList lines = QString::fromUtf8(broken.out).split('\n', Qt::SkipEmptyParts);
    ASSERT_EQ(lines.size(), 2) << broken.out.toStdString();
    EXPECT_TRUE(lines[0].startsWith(path + QString::fromUtf8(": 第 1 個模塊「無條件跳轉」：")))
        << lines[0].toStdString();
    EXPECT_TRUE(lines[1].contains(QString::fromUtf8("NEXT B"))) << lines[1].toStdString();
}

// A teacher's script checks a whole class's charts at once: every chart is named, the passing ones too,
// one that cannot be read stops none of the others, and the exit code is the worst.
TEST(CliDocuments, CheckTakesSeveralChartsAndNamesEach) {
    QTemporaryDir dir;
    const QString empty = dir.filePath("empty.lcs");
    const QString broken = dir.filePath("broken.lcs");
    {
        // Creates a zero-byte file; the temporary QFile closes it when it is destroyed at the end
        // of the statement.
        QFile(empty).open(QIODevice::WriteOnly);
        QFile file(broken);
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        // A single jump to the label "nowhere", so check finds something in block 1.
        file.write("<MERVANTO><record><CtrlNode type=\"12\"><label>nowhere</label></CtrlNode></record></MERVANTO>");
    }
    const struct {
        QStringList charts;
        int exitCode;
        QStringList out;    // the start of each line, in order
        QStringList error;  // said somewhere in the error output
    } cases[] = {
        {{Example(), Data("big5_names.lcs")},
         0,
         {Example() + QString::fromUtf8(": 沒有發現問題"),
          Data("big5_names.lcs") + QString::fromUtf8(": 沒有發現問題")},
         {}},
        {{broken, Example()},
         1,
         {broken + QString::fromUtf8(": 第 1 個模塊"), Example() + QString::fromUtf8(": 沒有發現問題")},
         {}},
        {{empty, broken, Example()},
         2,
         {broken + QString::fromUtf8(": 第 1 個模塊"), Example() + QString::fromUtf8(": 沒有發現問題")},
         {empty, QString::fromUtf8("0 字節")}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.charts.join(' ').toStdString());
        const CliRun run = RunCli(QStringList{"check"} + c.charts);
        EXPECT_EQ(run.exitCode, c.exitCode) << run.error.toStdString();
        const QStringList lines = QString::fromUtf8(run.out).split('\n', Qt::SkipEmptyParts);
        ASSERT_EQ(lines.size(), c.out.size()) << run.out.toStdString();
        for (qsizetype i = 0; i < lines.size(); ++i)
            EXPECT_TRUE(lines[i].startsWith(c.out[i])) << lines[i].toStdString();
        for (const QString& said : c.error) EXPECT_TRUE(run.error.contains(said)) << run.error.toStdString();
    }
}

TEST(CliDocuments, CheckReportsTheBlocksAfterTheEndThatNeverRun) {
    QTemporaryDir dir;
    const struct {
        std::vector<const char*> records;
        int exitCode;
        QStringList findings;  // each line after the file name and ": "
    } cases[] = {
        {{"<CtrlNode type=\"1\"/>", "<CtrlNode type=\"14\"/>", "<CtrlNode type=\"5\"/>"},
         1,
         {QString::fromUtf8("第 3 個模塊「延時」：「結束程序」之後的這個模塊永遠不會執行，沒有跳轉或調用會到這裡")}},
        {{"<CtrlNode type=\"13\"><label>a</label></CtrlNode>", "<CtrlNode type=\"14\"/>",
          "<CtrlNode type=\"11\"><label>a</label></CtrlNode>", "<CtrlNode type=\"5\"/>"},
         0,
         {}},
    };
    for (const auto& c : cases) {
        // Every case reuses the same path; opening with WriteOnly truncates the file, so nothing
        // from the previous case is left.
        const QString path = dir.filePath("chart.lcs");
        {
            QFile file(path);
            ASSERT_TRUE(file.open(QIODevice::WriteOnly));
            QByteArray document("<MERVANTO>");
            for (const char* record : c.records) document += QByteArray("<record>") + record + "</record>";
            file.write(document + "</MERVANTO>");
        }
        const CliRun run = RunCli({"check", path});
        SCOPED_TRACE(run.out.toStdString());
        EXPECT_EQ(run.exitCode, c.exitCode) << run.error.toStdString();
        QStringList expected;
        for (const QString& finding : c.findings) expected << path + QStringLiteral(": ") + finding;
        // A case with no findings expects the single "no problems found" line.
        if (expected.isEmpty()) expected << path + QString::fromUtf8(": 沒有發現問題");
        EXPECT_EQ(QString::fromUtf8(run.out).split('\n', Qt::SkipEmptyParts), expected);
    }
}

TEST(CliDocuments, BadUsageAndUnreadableInputExitTwoNamingTheFile) {
    QTemporaryDir dir;
    struct Case {
        QStringList args;
        int exitCode;
        QStringList said;  // in the error output
    };
    // This chart cannot be read, and the error must name the file and a byte position in it.
    const QString unreadable = Data("text_in_prolog.lcs");
    const QString empty = dir.filePath("empty.lcs");
    QFile(empty).open(QIODevice::WriteOnly);
    const Case cases[] = {
        {{}, 2, {}},
        {{"generate"}, 2, {"generate"}},
        {{"generate", Example(), "-o", dir.filePath("p.txt"), "--utf8"}, 2, {"--utf8"}},
        {{"generate", unreadable}, 2, {unreadable, QString::fromUtf8("第 0 字節")}},
        {{"check", Data("lt_in_label.lcs")}, 2, {Data("lt_in_label.lcs"), QString::fromUtf8("字節")}},
        {{"convert", Data("missing.lcs"), "-o", dir.filePath("x.lcs")}, 2, {Data("missing.lcs")}},
        {{"convert", Example()}, 2, {"-o"}},
        {{"convert", Example(), "-o", dir.filePath("no/such/folder/x.lcs")}, 1, {"x.lcs"}},
        {{"generate", "--help"}, 0, {}},
        // A file with no chart in it, whether empty or something else altogether.
        {{"generate", empty}, 2, {empty, QString::fromUtf8("0 字節")}},
        {{"check", empty}, 2, {empty, QString::fromUtf8("0 字節")}},
        // The option parser's own complaints, in the program's words.
        {{"check", "--colour", Example()}, 2, {QString::fromUtf8("沒有「--colour」這個選項")}},
        {{"check", "-x", "-y", Example()}, 2, {QString::fromUtf8("沒有「-x」、「-y」這些選項")}},
        {{"generate", Example(), "-o"}, 2, {QString::fromUtf8("選項「-o」後面要有一個值")}},
        {{"generate", "--utf8=yes", Example()}, 2, {QString::fromUtf8("選項「--utf8」不帶值")}},
    };
    // Each case checks the exit code and that every expected phrase appears in the error output;
    // the output itself is not looked at.
    for (const Case& c : cases) {
        SCOPED_TRACE(c.args.join(' ').toStdString());
        const CliRun run = RunCli(c.args);
        EXPECT_EQ(run.exitCode, c.exitCode) << run.error.toStdString();
        for (const QString& said : c.said) EXPECT_TRUE(run.error.contains(said)) << run.error.toStdString();
        // Whatever went wrong is said in the program's words, never in the option parser's English.
        for (const char* english : {"Unknown option", "Missing value", "Unexpected value"})
            EXPECT_FALSE(run.error.contains(QLatin1String(english))) << run.error.toStdString();
    }
}

TEST(CliDocuments, VersionAndHelpPrintAndExit) {
    const CliRun version = RunCli({"--version"});
    EXPECT_EQ(version.exitCode, 0) << version.error.toStdString();
    // The version line must match VARNOKI_VERSION exactly, ended by a single newline.
    EXPECT_EQ(QString::fromUtf8(version.out), QStringLiteral("varnoki-cli " VARNOKI_VERSION "\n"));
    const CliRun help = RunCli({"--help"});
    EXPECT_EQ(help.exitCode, 0);
    EXPECT_TRUE(QString::fromUtf8(help.out).contains(QStringLiteral("--version"))) << help.out.toStdString();
}

// Notes are for people: the program, the findings and the chart's own fields are what they are
// without them, and a chart with notes is written back byte for byte.
TEST(CliDocuments, NotesChangeNeitherTheProgramNorTheCheckAndAreKept) {
    QTemporaryDir dir;
    const QString noted = Data("notes.lcs");
    QByteArray plainBytes;
    // Drops every line that contains <note>, and every empty line, then rejoins with '\n'; a line
    // ending in CRLF keeps its '\r', so the rest of the file is unchanged.
    for (const QByteArray& line : FileBytes(noted).split('\n'))
        if (!line.isEmpty() && !line.contains("<note>")) plainBytes += line + '\n';
    // If the fixture had no note lines, the comparisons below would prove nothing.
    ASSERT_NE(plainBytes, FileBytes(noted));
    const QString plain = dir.filePath("plain.lcs");
    {
        QFile file(plain);
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        file.write(plainBytes);
    }
    for (const QStringList& command :
         {QStringList{"generate"}, QStringList{"generate", "--utf8"}, QStringList{"check"}}) {
        SCOPED_TRACE(command.join(' ').toStdString());
        const CliRun withNotes = RunCli(command + QStringList{noted});
        const CliRun without = RunCli(command + QStringList{plain});
        EXPECT_EQ(withNotes.exitCode, without.exitCode);
        // check prints the chart's path, so the plain path is swapped for the noted one before
        // comparing; generate prints no path, so the swap leaves its output as it is.
        EXPECT_EQ(withNotes.out, QByteArray(without.out).replace(plain.toUtf8(), noted.toUtf8()));
    }
    // The check has something to say about this chart, so its sameness says something.
    EXPECT_EQ(RunCli({"check", noted}).exitCode, 1);

    const QString out = dir.filePath("out.lcs");
    EXPECT_EQ(RunCli({"convert", noted, "-o", out}).exitCode, 0);
    // Converting keeps the notes, so the copy matches the noted fixture byte for byte.
    EXPECT_EQ(FileBytes(out), FileBytes(noted));
}
