// varnoki-cli tune CHART.lcs -o OUT.wav [--time MS]

#include <QSaveFile>

#include "cli/cli.h"
#include "core/document/chart_program.h"
#include "core/error.h"
#include "core/sim/program_tune.h"
#include "core/sim/tune_sound.h"

namespace varnoki::cli {
namespace {

// Five minutes of simulated time: longer than any tune a pupil composes, and it still ends a program
// that loops for ever within a second or two.
constexpr std::int64_t kDefaultMillis = 300'000;
// An hour of sound is some 300 MB of WAV file; more is no tune to share, and a WAV file ends at 4 GiB.
constexpr std::int64_t kMaxMillis = 3'600'000;

bool WriteFile(const QString& path, const std::string& bytes) {
    QSaveFile file(path);
    return file.open(QIODevice::WriteOnly) &&
           file.write(bytes.data(), static_cast<qint64>(bytes.size())) == static_cast<qint64>(bytes.size()) &&
           file.commit();
}

}  // namespace

int RunTune(const QStringList& args) {
    QCommandLineParser parser;
    const QCommandLineOption output({"o", "output"}, QStringLiteral("聲音文件（WAV）"), "OUT.wav");
    const QCommandLineOption time("time", QStringLiteral("最多模擬的時間，毫秒（默認 300000）"), "MS");
    parser.addOptions({output, time});
    if (auto exit = ParseArguments(parser, args)) return *exit;
    if (parser.positionalArguments().size() != 1) return BadUsage(args.first(), QStringLiteral("需要一個流程圖文件"));
    if (!parser.isSet(output)) return BadUsage(args.first(), QStringLiteral("需要 -o OUT.wav"));
    bool ok = true;
    const qlonglong millis = parser.isSet(time) ? parser.value(time).toLongLong(&ok) : kDefaultMillis;
    if (!ok || millis < 0 || millis > kMaxMillis)
        return BadUsage(args.first(), QStringLiteral("--time 要在 0 到 %1 毫秒之間").arg(kMaxMillis));

    std::vector<std::string> lines;
    try {
        lines = document::ProgramTextOfChartFile(parser.positionalArguments().first());
    } catch (const Error& error) {
        PrintError(QStringLiteral("varnoki-cli tune：%1").arg(QString::fromUtf8(error.what())));
        return kBadUsage;
    }
    const sim::ProgramTune tune = sim::TuneOfProgram(sim::LoadProgram(lines), millis * 1000);
    if (tune.failure) {
        PrintError(QStringLiteral("varnoki-cli tune：%1").arg(QString::fromStdString(tune.failure->Text())));
        return kFailed;
    }
    if (tune.notes.empty()) {
        PrintError(QStringLiteral("varnoki-cli tune：程序沒有演奏任何音樂，沒有寫文件"));
        return kFailed;
    }
    if (!tune.ended) PrintOut(QStringLiteral("程序到了 %1 ms 還沒結束，只取到那時演奏的音樂（--time）").arg(millis));
    const std::vector<std::int16_t> samples = sim::RenderTune(tune.notes);
    if (!WriteFile(parser.value(output), sim::WavFileBytes(samples))) {
        PrintError(QStringLiteral("varnoki-cli tune：不能寫入 %1").arg(parser.value(output)));
        return kFailed;
    }
    PrintOut(QStringLiteral("已寫入 %1（%2 個音，%3 秒）")
                 .arg(parser.value(output))
                 .arg(tune.notes.size())
                 .arg(static_cast<double>(samples.size()) / sim::kSampleRate, 0, 'f', 1));
    return kSuccess;
}

}  // namespace varnoki::cli
