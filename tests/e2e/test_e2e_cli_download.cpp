// varnoki-cli against varnoki-board-sim, both run as separate programs over a pseudo-terminal.

#include <gtest/gtest.h>

#include <QFile>
#include <QProcess>
#include <QTemporaryDir>

namespace {

// The paths are joined from build-time macros by string-literal concatenation, so the tests run
// the programs just built. The same program text serves as the image command's source and as the
// file that download sends.
const QString kCli = QStringLiteral(VARNOKI_BIN_DIR "/varnoki-cli");
const QString kBoard = QStringLiteral(VARNOKI_BIN_DIR "/varnoki-board-sim");
const QString kProgram = QStringLiteral(VARNOKI_TEST_DATA "/download/program.txt");

// exitCode stays -1 when the CLI hung or crashed. It therefore never equals the 0, 1 or 2 that the
// tests expect.
struct Result {
    int exitCode = -1;
    QString out;
    QString err;
};

// Runs varnoki-cli with the arguments and waits up to 20 seconds, then returns its exit code and
// its decoded stdout and stderr. On a hang it kills the process and waits 5 more seconds to reap
// it. It also records a non-fatal failure and returns a default Result.
Result RunCli(const QStringList& args) {
    QProcess cli;
    cli.start(kCli, args);
    if (!cli.waitForFinished(20000)) {
        cli.kill();
        cli.waitForFinished(5000);
        ADD_FAILURE() << "varnoki-cli did not finish: " << args.join(' ').toStdString();
        return {};
    }
    // A crash reports -1 because Qt's exitCode carries meaning only after a normal exit.
    return {cli.exitStatus() == QProcess::NormalExit ? cli.exitCode() : -1,
            QString::fromUtf8(cli.readAllStandardOutput()), QString::fromUtf8(cli.readAllStandardError())};
}

// A file that cannot be opened records a failure naming it and gives empty bytes. The comparisons
// that follow then fail instead of stopping the test.
QByteArray ReadFile(const QString& name) {
    QFile file(name);
    EXPECT_TRUE(file.open(QIODevice::ReadOnly)) << name.toStdString();
    return file.readAll();
}

// The test board running for one test; stopped, and killed if need be, at the end.
class Board {
public:
    // Starts the simulator saving into saveDir, with any fault flags appended. The first line it
    // prints, trimmed, becomes the device passed to --port. If the simulator does not start or
    // prints nothing within 5 seconds, device_ stays empty.
    explicit Board(const QString& saveDir, const QStringList& faults = {}) {
        process_.start(kBoard, QStringList{"--save-dir", saveDir} + faults);
        if (!process_.waitForStarted(5000) || !process_.waitForReadyRead(5000)) return;
        device_ = QString::fromUtf8(process_.readLine()).trimmed();
    }
    // Terminates the simulator and kills it if it is still running after 5 seconds. A board
    // therefore never outlives its test or its loop iteration.
    ~Board() {
        process_.terminate();
        if (!process_.waitForFinished(5000)) {
            process_.kill();
            process_.waitForFinished(5000);
        }
    }
    QString Device() const { return device_; }

private:
    QProcess process_;
    QString device_;
};

// Each test has its own temporary directory. Boards save the images they receive there, as
// image-1.bas, image-2.bas and so on, beside the CLI's outputs.
class CliDownload : public ::testing::Test {
protected:
    QTemporaryDir dir;
    QString Path(const QString& name) const { return dir.filePath(name); }
};

}  // namespace

// The image is built once with the image command, then the text and the built .bas are downloaded
// to one board. Both saved images must equal the built bytes, which shows that download converts
// text the same way image does.
TEST_F(CliDownload, ProgramTextAndImageArriveAsTheImageCommandBuildsThem) {
    const Result image = RunCli({"image", kProgram, "-o", Path("program.bas")});
    ASSERT_EQ(image.exitCode, 0) << image.err.toStdString();
    const QString droppedThirdLine = QStringLiteral(":3: 略過：");
    EXPECT_TRUE(image.err.contains(kProgram + droppedThirdLine)) << image.err.toStdString();
    const QByteArray built = ReadFile(Path("program.bas"));
    ASSERT_GT(built.size(), 3);

    Board board(dir.path());
    ASSERT_TRUE(board.Device().startsWith("/dev/")) << board.Device().toStdString();
    const Result fromText = RunCli({"download", "--port", board.Device(), kProgram});
    EXPECT_EQ(fromText.exitCode, 0) << fromText.err.toStdString();
    // The success line reports the byte count of the built image, which ties the amount sent to
    // the image command's output.
    EXPECT_EQ(fromText.out.trimmed(), QString::number(built.size()) + QStringLiteral("字節數據發送成功"));
    EXPECT_TRUE(fromText.err.contains(droppedThirdLine));
    // On this pseudo-terminal the CLI only warns about the RTS and DTR settings and the transfer
    // still succeeds.
    EXPECT_TRUE(fromText.err.contains(QStringLiteral("注意：串口 %1 不接受 RTS 和 DTR 設置").arg(board.Device())))
        << fromText.err.toStdString();

    const Result fromImage = RunCli({"download", "--port", board.Device(), Path("program.bas")});
    EXPECT_EQ(fromImage.exitCode, 0) << fromImage.err.toStdString();

    // The images are numbered in the order the board received them: first the one built from text,
    // then the .bas.
    EXPECT_EQ(ReadFile(Path("image-1.bas")), built);
    EXPECT_EQ(ReadFile(Path("image-2.bas")), built);
}

// The chart is sent directly, so download must produce the same image that generate followed by
// image produces.
TEST_F(CliDownload, AChartIsGeneratedThenSentLikeItsProgramText) {
    const QString chart = QStringLiteral(VARNOKI_EXAMPLES "/patrol_robot.lcs");
    const Result generated = RunCli({"generate", chart, "-o", Path("patrol.txt")});
    ASSERT_EQ(generated.exitCode, 0) << generated.err.toStdString();
    const Result image = RunCli({"image", Path("patrol.txt"), "-o", Path("patrol.bas")});
    ASSERT_EQ(image.exitCode, 0) << image.err.toStdString();

    Board board(dir.path());
    const Result sent = RunCli({"download", "--port", board.Device(), chart});
    EXPECT_EQ(sent.exitCode, 0) << sent.err.toStdString();
    EXPECT_EQ(ReadFile(Path("image-1.bas")), ReadFile(Path("patrol.bas")));
}

TEST_F(CliDownload, AFailedTransferExitsWithOneAndSaysWhy) {
    const struct {
        QStringList faults;
        QString says;
    } cases[] = {
        {{"--refuse-go-ahead"}, QStringLiteral("字節數據發送失敗\n")},
        {{"--silent-after", "0"}, QStringLiteral("字節數據發送失敗：控制板在0.3秒內沒有回應（開始信息）")},
        {{"--hang-up-after-block", "1"}, QStringLiteral("串口連接中斷")},
    };
    // Each iteration builds a fresh board with one fault and destroys it before the next iteration
    // starts. The 0.3-second timeout keeps the silent case short, and its message names that time.
    for (const auto& c : cases) {
        SCOPED_TRACE(c.faults.join(' ').toStdString());
        Board board(dir.path(), c.faults);
        const Result result = RunCli({"download", "--port", board.Device(), "--timeout", "0.3", kProgram});
        EXPECT_EQ(result.exitCode, 1);
        EXPECT_TRUE(result.err.contains(c.says)) << result.err.toStdString();
    }
    // No transfer completed, so none of the three boards may have saved an image.
    EXPECT_FALSE(QFile::exists(Path("image-1.bas")));
}

TEST_F(CliDownload, RetriesShowOnTheProgressLine) {
    const QString retry = QStringLiteral("重試：第 %1 次（最多 11 次）");
    {
        // Every frame is rejected twice, then taken.
        Board board(dir.path(), {"--reject", "2"});
        // Each frame is taken on its third attempt, so the progress line shows attempts 2 and 3.
        const Result result = RunCli({"download", "--port", board.Device(), kProgram});
        EXPECT_EQ(result.exitCode, 0) << result.err.toStdString();
        // The opening message goes again before any step is done.
        EXPECT_TRUE(result.err.contains(u'\n' + retry.arg(2) + u'\n' + retry.arg(3) + u'\n'))
            << result.err.toStdString();
        // The header frame goes again after the board's first reply.
        EXPECT_TRUE(result.err.contains(QStringLiteral("控制板已應答  ") + retry.arg(3))) << result.err.toStdString();
        // A fourth attempt would mean a frame was rejected a third time.
        EXPECT_FALSE(result.err.contains(retry.arg(4))) << result.err.toStdString();
    }
    // Eleven rejections use up every attempt the progress line allows, so the download fails with
    // exit 1.
    Board board(dir.path(), {"--reject", "11"});
    const Result result = RunCli({"download", "--port", board.Device(), kProgram});
    EXPECT_EQ(result.exitCode, 1);
    EXPECT_TRUE(result.err.contains(retry.arg(11))) << result.err.toStdString();
}

// The command line has no log: what the system said follows the program's own words, marked as such.
TEST_F(CliDownload, ADeviceThatIsNoSerialPortIsToldInTheProgramsWordsThenTheSystems) {
    // /dev/null opens as a device but cannot be set up as a serial port for download.
    const Result result = RunCli({"download", "--port", "/dev/null", kProgram});
    EXPECT_EQ(result.exitCode, 1);
    // Last, after the lines of the program that are left out.
    const QStringList lines = result.err.split(QLatin1Char('\n'), Qt::SkipEmptyParts);
    ASSERT_GE(lines.size(), 2) << result.err.toStdString();
    EXPECT_TRUE(lines.at(lines.size() - 2)
                    .endsWith(QStringLiteral(
                        "字節數據發送失敗：無法打開串口 /dev/null：這個設備不是串口，或者不能按下載的要求設置")))
        << result.err.toStdString();
    EXPECT_TRUE(lines.last().startsWith(QStringLiteral("（系統信息："))) << result.err.toStdString();
}

TEST_F(CliDownload, ATerminationRequestCancelsTheTransferCleanly) {
    Board board(dir.path(), {"--silent-after", "1"});
    QProcess cli;
    // The progress goes to stderr, so readAll and waitForReadyRead work on that channel.
    cli.setReadChannel(QProcess::StandardError);
    cli.start(kCli, {"download", "--port", board.Device(), "--timeout", "30", kProgram});
    QByteArray err;
    // The loop ends when the start message appears or when no output arrives for 5 seconds. The
    // assertion after the loop tells those two cases apart.
    while (!QString::fromUtf8(err).contains(QStringLiteral("已發送開始信息")) && cli.waitForReadyRead(5000)) {
        err += cli.readAll();
    }
    ASSERT_TRUE(QString::fromUtf8(err).contains(QStringLiteral("已發送開始信息"))) << err.toStdString();
    // The 30-second timeout means the transfer is still waiting on the board when the request
    // arrives.
    cli.terminate();
    ASSERT_TRUE(cli.waitForFinished(5000)) << "the download did not stop";
    err += cli.readAll();
    // A normal exit with code 1 shows that the CLI handled the termination request itself rather
    // than being ended by the signal.
    EXPECT_EQ(cli.exitStatus(), QProcess::NormalExit);
    EXPECT_EQ(cli.exitCode(), 1);
    EXPECT_TRUE(QString::fromUtf8(err).contains(QStringLiteral("字節數據發送失敗：下載已取消"))) << err.toStdString();
}

TEST_F(CliDownload, BadUsageOrInputExitsWithTwo) {
    QFile chart(Path("chart.lcs"));
    ASSERT_TRUE(chart.open(QIODevice::WriteOnly));
    chart.write("<MERVANTO>\r\n  <record>\r\n");  // cut off: cannot be read
    chart.close();
    // These cases cover a missing or unknown command, image without -o, missing inputs, download
    // without --port or without a file, an unreadable chart, a zero timeout and an unknown option.
    // Each must exit 2, not the 1 that opening /dev/null gives.
    const QStringList cases[] = {
        {},
        {"frobnicate"},
        {"image", kProgram},
        {"image", Path("missing.txt"), "-o", Path("x.bas")},
        {"download", kProgram},
        {"download", "--port", "/dev/null"},
        {"download", "--port", "/dev/null", Path("missing.txt")},
        {"download", "--port", "/dev/null", Path("missing.bas")},
        {"download", "--port", "/dev/null", Path("chart.lcs")},
        {"download", "--port", "/dev/null", "--timeout", "0", kProgram},
        {"download", "--port", "/dev/null", "--bogus", kProgram},
    };
    for (const QStringList& args : cases) {
        const Result result = RunCli(args);
        EXPECT_EQ(result.exitCode, 2) << args.join(' ').toStdString();
        EXPECT_FALSE(result.err.isEmpty()) << args.join(' ').toStdString();
    }
}

TEST_F(CliDownload, HelpAndPortsSucceed) {
    const Result help = RunCli({"--help"});
    EXPECT_EQ(help.exitCode, 0);
    // The top-level help must name every subcommand.
    for (const char* command : {"image", "download", "ports"}) EXPECT_TRUE(help.out.contains(command));
    EXPECT_EQ(RunCli({"download", "--help"}).exitCode, 0);
    // ports must succeed whatever serial ports the machine has.
    EXPECT_EQ(RunCli({"ports"}).exitCode, 0);
}
