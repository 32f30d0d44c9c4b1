/*
 * Runs the CLI's simulate command on the patrol example and on charts built in code, then checks
 * the trace lines, the final-state summary and the exit code. The exit code is 0 for a run that
 * finishes or stops at a limit, 1 for a statement that fails, and 2 for bad arguments. Built
 * charts get blocks appended to a chart::Chart, each given a record through WriteRecord.
 * DocumentSession::Save writes them into a temporary folder so the CLI reads them as files.
 */
#include <gtest/gtest.h>

#include <QTemporaryDir>

#include "cli_run.h"
#include "core/chart/chart.h"
#include "core/chart/record.h"
#include "core/document/session.h"

using namespace varnoki;
using chart::Kind;

namespace {

QString Example() { return QString::fromUtf8(VARNOKI_EXAMPLES "/patrol_robot.lcs"); }

TEST(CliSimulate, TracesThePatrolUntilTheStepLimit) {
    // Twelve trace lines come first, each giving the time, the line number and the statement, then
    // the result line as the thirteenth. simplified() collapses the column padding.
    const CliRun run = RunCli({"simulate", Example(), "--steps", "12"});
    EXPECT_EQ(run.exitCode, 0) << run.error.toStdString();
    const QStringList lines = run.out.split('\n', Qt::SkipEmptyParts);
    ASSERT_GE(lines.size(), 13);
    EXPECT_EQ(lines[0].simplified(), QStringLiteral("0.0 ms 10 VARNOKI"));
    EXPECT_EQ(lines[1].simplified(), QStringLiteral("0.1 ms 30 FOR A=1 TO 4"));
    EXPECT_EQ(lines[2].simplified(), QStringLiteral("0.2 ms 40 FD 20"));
    // After FD 20 the next statement starts 20.1 ms later, from 0.2 to 20.3, while each other step
    // adds 0.1 ms.
    EXPECT_EQ(lines[3].simplified(), QStringLiteral("20.3 ms 50 RT 10"));
    EXPECT_EQ(lines[12], QStringLiteral("結果：執行了 12 個語句，停下（--steps）"));
}

TEST(CliSimulate, SensorsSetFromTheCommandLineEndThePatrol) {
    // --quiet drops the trace, so the result is the first line. A ends at 5, one past the loop's
    // bound of 4, and B holds the 1 set for PC0.
    const CliRun run = RunCli({"simulate", Example(), "--set", "PC0=1", "--quiet", "--unit", "10"});
    EXPECT_EQ(run.exitCode, 0) << run.error.toStdString();
    EXPECT_TRUE(run.out.startsWith(QStringLiteral("結果：程序執行完畢\n"))) << run.out.toStdString();
    EXPECT_TRUE(run.out.contains(QStringLiteral("變量 A=5 B=1 C=0"))) << run.out.toStdString();
    EXPECT_TRUE(run.out.contains(QStringLiteral("音域 2，最後的樂曲 4 個音"))) << run.out.toStdString();
}

TEST(CliSimulate, TimeLimitStopsAnEndlessPatrol) {
    // The step limit is far out of reach, so only the 1000 ms limit can stop the run.
    const CliRun run = RunCli({"simulate", Example(), "--time", "1000", "--steps", "100000000", "--quiet"});
    EXPECT_EQ(run.exitCode, 0);
    EXPECT_TRUE(run.out.startsWith(QStringLiteral("結果：到了 1000 ms，停下（--time）"))) << run.out.toStdString();
}

TEST(CliSimulate, AStatementThatCannotRunFailsWithItsLine) {
    QTemporaryDir dir;
    chart::Chart chart;
    chart.SetBlockRecord(chart.AppendBlock(Kind::Delay), chart::WriteRecord(Kind::Delay, {{"wait", "10"}}));
    chart.SetBlockRecord(chart.AppendBlock(Kind::Expression),
                         chart::WriteRecord(Kind::Expression, {{"command", "A=1/0"}}));
    const QString path = dir.filePath("broken.lcs");
    document::DocumentSession(chart, {}).Save(path);
    const CliRun run = RunCli({"simulate", path});
    EXPECT_EQ(run.exitCode, 1);
    EXPECT_TRUE(run.out.contains(QStringLiteral("結果：第 30 行「A=1/0」：除以零"))) << run.out.toStdString();
}

// A chart of command blocks, one statement each.
QString ChartOfStatements(const QTemporaryDir& dir, const QStringList& statements) {
    chart::Chart chart;
    for (const QString& statement : statements)
        chart.SetBlockRecord(
            chart.AppendBlock(Kind::Expression),
            chart::WriteRecord(Kind::Expression, {{"command", chart::EscapeValue(statement.toStdString())}}));
    // The file name is fixed, so a second call with the same folder overwrites the chart.
    const QString path = dir.filePath("statements.lcs");
    document::DocumentSession(chart, {}).Save(path);
    return path;
}

TEST(CliSimulate, TheFinalStateShowsLampsPortsServosAndClampedSensors) {
    QTemporaryDir dir;
    const QString path =
        ChartOfStatements(dir, {"LED 5", "DDRB 15", "PORTB 5", "SERVOE 0,18,25,-3,9,4", "A=ADC3", "B=ADC4"});
    const CliRun run =
        RunCli({"simulate", path, "--quiet", "--set", "ADC3=5000", "--set", "ADC4=1023", "--set", "PINB=240"});
    EXPECT_EQ(run.exitCode, 0) << run.error.toStdString();
    const QStringList lines = run.out.split('\n', Qt::SkipEmptyParts);
    // PINB=240 is 11110000. The low four pins are outputs that read PORT 0101, which gives
    // 11110101. In the servo line, 25 is clamped to 18 and -3 to 0.
    for (const QString& expected : {
             QStringLiteral("發光二極管 PB0 暗，PB1 亮，PB2 暗"),
             QStringLiteral("端口 A：DDR 00000000，PORT 00000000，PIN 00000000"),
             // Output pins read back their own level, input pins what is set outside.
             QStringLiteral("端口 B：DDR 00001111，PORT 00000101，PIN 11110101"),
             QStringLiteral("舵機 0 18 18 0 9，速度 4"),
         })
        EXPECT_TRUE(lines.contains(expected)) << expected.toStdString() << "\n" << run.out.toStdString();
    EXPECT_TRUE(run.out.contains(QStringLiteral("變量 A=1023 B=1023 C=0"))) << run.out.toStdString();
}

TEST(CliSimulate, BadArgumentsAreUsageErrors) {
    // The rejected arguments are a missing chart argument, a non-numeric step count, an unknown
    // input name, a zero unit and a chart file that does not exist.
    for (const QStringList& args :
         {QStringList{"simulate"}, QStringList{"simulate", Example(), "--steps", "x"},
          QStringList{"simulate", Example(), "--set", "PC9=1"}, QStringList{"simulate", Example(), "--unit", "0"},
          QStringList{"simulate", "/nonexistent/chart.lcs"}}) {
        EXPECT_EQ(RunCli(args).exitCode, 2) << args.join(' ').toStdString();
    }
}

}  // namespace
