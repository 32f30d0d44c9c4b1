// The tune command as a teacher uses it: the WAV file it writes, and its exit codes.

#include <gtest/gtest.h>

#include <QFile>
#include <QTemporaryDir>

#include "cli_run.h"
#include "core/chart/chart.h"
#include "core/chart/record.h"
#include "core/document/session.h"

using namespace varnoki;
using chart::Kind;

namespace {

// A melody block in range 1 (which writes KEY 1 and its PLAY), then the given command blocks.
QString MelodyChart(const QTemporaryDir& dir, const QStringList& commands) {
    chart::Chart chart;
    // The melody block comes first and every command block follows it in order.
    chart.SetBlockRecord(chart.AppendBlock(Kind::Melody),
                         chart::WriteRecord(Kind::Melody, {{"key", "1"}, {"keycmd", "-1"}, {"content", "8191"}}));
    for (const QString& command : commands)
        chart.SetBlockRecord(
            chart.AppendBlock(Kind::Expression),
            chart::WriteRecord(Kind::Expression, {{"command", chart::EscapeValue(command.toStdString())}}));
    // The name is derived from a hash of the joined commands, so charts with different commands in
    // one folder normally get different files.
    const QString path = dir.filePath(QStringLiteral("melody-%1.lcs").arg(qHash(commands.join(u'|'))));
    document::DocumentSession(chart, {}).Save(path);
    return path;
}

// Reads four bytes at an offset as a little-endian unsigned integer, the byte order of WAV header
// fields.
std::uint32_t Field(const QByteArray& bytes, int at) {
    std::uint32_t value = 0;
    for (int i = 3; i >= 0; --i) value = (value << 8) | static_cast<unsigned char>(bytes[at + i]);
    return value;
}

TEST(CliTune, WritesEveryPlayOfTheProgramAsAWavFile) {
    QTemporaryDir dir;
    const QString wav = dir.filePath("tune.wav");
    // Two quarters from the melody block, then four more in the range KEY 1 left.
    const CliRun run = RunCli({"tune", MelodyChart(dir, {"WAIT 2000", "PLAY 14"}), "-o", wav});
    EXPECT_EQ(run.exitCode, 0) << run.error.toStdString();
    // 0.8 seconds is the 750 ms of audio rounded to one decimal place.
    EXPECT_EQ(run.out, QStringLiteral("已寫入 %1（3 個音，0.8 秒）\n").arg(wav));
    QFile file(wav);
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    const QByteArray bytes = file.readAll();
    // 750 ms at 44100 samples per second is 33075 samples. At two bytes each that makes 66150 data
    // bytes, which follow the 44-byte header.
    const std::uint32_t dataBytes = 750 * 44100 / 1000 * 2;
    ASSERT_EQ(bytes.size(), 44 + static_cast<qsizetype>(dataBytes));
    EXPECT_EQ(bytes.left(4), "RIFF");
    EXPECT_EQ(bytes.mid(8, 4), "WAVE");
    // In this header layout, offset 24 holds the sample rate and offset 40 the data chunk's size.
    EXPECT_EQ(Field(bytes, 24), 44100u);
    EXPECT_EQ(Field(bytes, 40), dataBytes);
}

TEST(CliTune, AnEndlessProgramGivesItsTuneUpToTheTimeLimit) {
    QTemporaryDir dir;
    const QString wav = dir.filePath("tune.wav");
    // GOTO 20 keeps the program from finishing, so --time 1000 stops it. The file still holds what
    // played up to that point.
    const CliRun run = RunCli({"tune", MelodyChart(dir, {"GOTO 20"}), "-o", wav, "--time", "1000"});
    EXPECT_EQ(run.exitCode, 0) << run.error.toStdString();
    EXPECT_TRUE(run.out.startsWith(QStringLiteral("程序到了 1000 ms 還沒結束"))) << run.out.toStdString();
    EXPECT_TRUE(run.out.contains(QStringLiteral("（8 個音，1.0 秒）"))) << run.out.toStdString();
    EXPECT_TRUE(QFile::exists(wav));
}

TEST(CliTune, NothingToPlayAFailingStatementOrAnUnwritableFileFail) {
    QTemporaryDir dir;
    const QString wav = dir.filePath("tune.wav");
    const struct {
        QStringList args;
        QString error;
    } cases[] = {
        {{"tune", QString::fromUtf8(VARNOKI_EXAMPLES "/patrol_robot.lcs"), "-o", wav}, "程序沒有演奏任何音樂"},
        {{"tune", MelodyChart(dir, {"A=1/0"}), "-o", wav}, "「A=1/0」：除以零"},
        {{"tune", MelodyChart(dir, {}), "-o", dir.filePath("no/such/folder/tune.wav")}, "不能寫入"},
    };
    // Each case must exit 1 with its reason on stderr.
    for (const auto& c : cases) {
        const CliRun run = RunCli(c.args);
        EXPECT_EQ(run.exitCode, 1) << c.args.join(' ').toStdString();
        EXPECT_TRUE(run.error.contains(c.error)) << run.error.toStdString();
        // The check looks at the default output path in every case, including the one whose output
        // goes to a missing folder.
        EXPECT_FALSE(QFile::exists(wav)) << "no file for a tune that is not there";
    }
}

TEST(CliTune, BadArgumentsAreUsageErrors) {
    QTemporaryDir dir;
    const QString chart = MelodyChart(dir, {});
    const QString wav = dir.filePath("tune.wav");
    // The rejected arguments are a missing -o, a missing chart, a non-numeric time, a time just
    // over an hour in milliseconds, and a chart file that does not exist.
    for (const QStringList& args : {QStringList{"tune", chart}, QStringList{"tune", "-o", wav},
                                    QStringList{"tune", chart, "-o", wav, "--time", "x"},
                                    QStringList{"tune", chart, "-o", wav, "--time", "3600001"},
                                    QStringList{"tune", "/nonexistent/chart.lcs", "-o", wav}}) {
        EXPECT_EQ(RunCli(args).exitCode, 2) << args.join(' ').toStdString();
    }
    // Usage errors must not create the output file.
    EXPECT_FALSE(QFile::exists(wav));
}

}  // namespace
