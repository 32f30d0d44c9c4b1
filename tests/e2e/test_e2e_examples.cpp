// The example charts shipped with the program, each taken through what a class does with it: opened
// and checked, saved again unchanged, and run in the simulator for a minute, ending where its
// description says. Every chart in the folder needs a row here, so a new example is never untested.

#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <set>

#include "cli_run.h"

namespace {

QByteArray Bytes(const QString& path) {
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

const QString kEnded = QStringLiteral("結果：程序執行完畢");
const QString kStillRunning = QStringLiteral("結果：到了 60000 ms，停下（--time）");

// One minute in the simulator: the sensors set, how the run ends and lines of the final state.
struct ExampleRun {
    const char* file;
    QStringList sensors;
    QString outcome;
    QStringList state;
};

const std::vector<ExampleRun>& Runs() {
    static const std::vector<ExampleRun> runs{
        {"1-走正方形.lcs", {}, kEnded, {"位置 x=-0.5 mm y=0.5 mm，方向 89.7 度，輪速 左 0 右 0", "變量 A=5 "}},
        {"2-燈光秀.lcs", {}, kEnded, {"發光二極管 PB0 暗，PB1 暗，PB2 暗", "變量 A=4 "}},
        {"3-演奏樂曲.lcs", {}, kEnded, {"最後的樂曲 7 個音"}},
        {"4-碰到開關就停.lcs", {"PC0=1"}, kEnded, {"輪速 左 0 右 0", "發光二極管 PB0 亮，PB1 亮，PB2 亮"}},
        {"4-碰到開關就停.lcs", {}, kStillRunning, {"輪速 左 150 右 150"}},
        {"5-雙傳感器巡線.lcs", {}, kStillRunning, {"輪速 左 150 右 150"}},
        {"5-雙傳感器巡線.lcs", {"ADC0=800"}, kStillRunning, {"輪速 左 0 右 150"}},
        {"5-雙傳感器巡線.lcs", {"ADC1=800"}, kStillRunning, {"輪速 左 150 右 0"}},
        {"6-循環和子程序.lcs", {}, kEnded, {"位置 x=159.6 mm y=-0.2 mm，方向 179.8 度", "變量 A=4 B=3 "}},
        {"patrol_robot.lcs", {"PC0=1"}, kEnded, {"變量 A=5 B=1 "}},
    };
    return runs;
}

QString ExamplePath(const QString& file) { return QDir(QString::fromUtf8(VARNOKI_EXAMPLES)).filePath(file); }

TEST(Examples, EveryChartInTheFolderHasItsRunsAndEveryRunItsChart) {
    std::set<QString> described;
    for (const ExampleRun& run : Runs()) described.insert(QString::fromUtf8(run.file));
    const QStringList charts = QDir(QString::fromUtf8(VARNOKI_EXAMPLES)).entryList({"*.lcs"}, QDir::Files);
    EXPECT_EQ(std::set<QString>(charts.begin(), charts.end()), described);
}

TEST(Examples, OpenWithoutProblemsAndSaveUnchanged) {
    QTemporaryDir dir;
    for (const QString& file : QDir(QString::fromUtf8(VARNOKI_EXAMPLES)).entryList({"*.lcs"}, QDir::Files)) {
        SCOPED_TRACE(file.toStdString());
        const CliRun check = RunCli({"check", ExamplePath(file)});
        EXPECT_EQ(check.exitCode, 0);
        EXPECT_EQ((check.out + check.error).toStdString(), (ExamplePath(file) + ": 沒有發現問題\n").toStdString());
        // The file is what the program itself writes, so opening and saving changes nothing.
        const QString saved = dir.filePath(file);
        ASSERT_EQ(RunCli({"convert", ExamplePath(file), "-o", saved}).exitCode, 0);
        EXPECT_EQ(Bytes(saved), Bytes(ExamplePath(file)));
    }
}

TEST(Examples, RunAMinuteInTheSimulatorAndEndAsDescribed) {
    for (const ExampleRun& example : Runs()) {
        SCOPED_TRACE(std::string(example.file) + " " + example.sensors.join(' ').toStdString());
        QStringList args{
            "simulate", ExamplePath(QString::fromUtf8(example.file)), "--quiet", "--time", "60000", "--steps",
            "100000000"};
        for (const QString& sensor : example.sensors) args << "--set" << sensor;
        const CliRun run = RunCli(args);
        EXPECT_EQ(run.exitCode, 0) << run.out.toStdString();
        EXPECT_EQ(run.out.section('\n', 0, 0).toStdString(), example.outcome.toStdString());
        for (const QString& line : example.state) EXPECT_TRUE(run.out.contains(line)) << run.out.toStdString();
    }
}

}  // namespace
