// varnoki-cli download --port DEVICE [--timeout SECONDS] FILE

#include <QCoreApplication>
#include <QFileInfo>
#include <cmath>

#include "cli/cli.h"
#include "cli/interrupt_cancels.h"
#include "cli/progress_bar.h"
#include "core/document/chart_program.h"
#include "core/download/exchange.h"
#include "core/download/image_file.h"
#include "core/download/transfer_engine.h"
#include "core/error.h"

namespace varnoki::cli {
namespace {

// The program text lines of a chart (generated as Generate does) or of a program text file. Prints
// why and returns nothing when the file cannot be read.
std::optional<std::vector<std::string>> ProgramTextLines(const QString& command, const QString& fileName,
                                                         const QString& suffix) {
    if (suffix == u"lcs") {
        try {
            return document::ProgramTextOfChartFile(fileName);
        } catch (const Error& error) {
            PrintError(QStringLiteral("varnoki-cli %1：%2").arg(command, QString::fromUtf8(error.what())));
            return std::nullopt;
        }
    }
    std::optional<std::vector<std::string>> lines = download::ReadTextLines(fileName);
    if (!lines) BadUsage(command, QStringLiteral("找不到文件 %1").arg(fileName));
    return lines;
}

// The image to send: a .bas file as it is; a chart or a program text built into an image through a
// temporary image file, as the download window does. Prints why and returns nothing when the input
// is unusable.
std::optional<QByteArray> LoadImage(const QString& command, const QString& fileName) {
    const QString suffix = QFileInfo(fileName).suffix().toLower();
    if (suffix == u"bas") {
        std::optional<QByteArray> image = download::ReadImageFile(fileName);
        if (!image) BadUsage(command, QStringLiteral("找不到文件 %1").arg(fileName));
        return image;
    }
    if (suffix == u"txt" || suffix == u"lcs") {
        const auto lines = ProgramTextLines(command, fileName, suffix);
        if (!lines) return std::nullopt;
        download::ProgramImage image = download::PrepareImageForDownload(*lines);
        PrintDroppedLines(fileName, image.dropped);
        return image.bytes;
    }
    BadUsage(command,
             QStringLiteral("不能下載 %1：只接受流程圖（.lcs）、程序文本（.txt）和映像（.bas）").arg(fileName));
    return std::nullopt;
}

std::optional<std::chrono::milliseconds> ReadTimeout(const QString& text) {
    bool ok = false;
    const double seconds = text.toDouble(&ok);
    if (!ok || !(seconds > 0) || seconds > 3600) return std::nullopt;
    return std::chrono::milliseconds(std::max<long long>(1, std::llround(seconds * 1000)));
}

}  // namespace

int RunDownload(const QStringList& args) {
    QCommandLineParser parser;
    const QCommandLineOption port("port", QStringLiteral("串口"), "DEVICE");
    const QCommandLineOption timeoutOption("timeout", QStringLiteral("每次等待控制板的秒數"), "SECONDS", "3");
    parser.addOptions({port, timeoutOption});
    if (auto exit = ParseArguments(parser, args)) return *exit;
    const QString& command = args.first();
    if (!parser.isSet(port)) return BadUsage(command, QStringLiteral("需要 --port DEVICE"));
    if (parser.positionalArguments().size() != 1) return BadUsage(command, QStringLiteral("需要一個要下載的文件"));
    const auto timeout = ReadTimeout(parser.value(timeoutOption));
    if (!timeout) return BadUsage(command, QStringLiteral("--timeout 需要大於 0、不超過 3600 的秒數"));

    std::optional<QByteArray> image;
    try {
        image = LoadImage(command, parser.positionalArguments().first());
    } catch (const Error& error) {
        PrintError(QStringLiteral("varnoki-cli download：%1").arg(QString::fromUtf8(error.what())));
        return kBadUsage;
    }
    if (!image) return kBadUsage;

    download::TransferEngine engine;
    const InterruptCancels interrupt([&engine] { engine.Cancel(); });
    ProgressBar bar(download::BlockCount(image->size()));
    QObject::connect(&engine, &download::TransferEngine::warning, [&command](const QString& text) {
        PrintError(QStringLiteral("varnoki-cli %1：注意：%2").arg(command, text));
    });
    QObject::connect(&engine, &download::TransferEngine::progress, [&bar](const QString& line) { bar.Show(line); });
    QObject::connect(&engine, &download::TransferEngine::retrying, [&bar](int attempt) { bar.Retrying(attempt); });
    QObject::connect(&engine, &download::TransferEngine::finished, [&bar](const download::TransferOutcome& outcome) {
        bar.Finish();
        const bool succeeded = outcome.result == download::TransferResult::Succeeded;
        succeeded ? PrintOut(outcome.message) : PrintError(outcome.message);
        // No log to keep it in: the system's own words follow, marked as such, for whoever looks into it.
        if (!outcome.systemText.isEmpty()) PrintError(QStringLiteral("（系統信息：%1）").arg(outcome.systemText));
        QCoreApplication::exit(succeeded ? kSuccess : kFailed);
    });
    engine.Start(*image, parser.value(port), *timeout);
    return QCoreApplication::exec();
}

}  // namespace varnoki::cli
