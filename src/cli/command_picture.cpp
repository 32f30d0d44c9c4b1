// varnoki-cli picture CHART.lcs... -o OUT.svg|OUT.png|FOLDER/ [--format svg|png] [--parameters] [--flow-lines]
// [--notes] [--scale N]

#include <QDir>
#include <QFileInfo>
#include <algorithm>

#include "cli/cli.h"
#include "core/chart/chart.h"
#include "core/document/session.h"
#include "core/document/voice_words.h"
#include "core/error.h"
#include "draw/chart_picture.h"

namespace varnoki::cli {

namespace {

bool NamesFolder(const QString& output) {
    // A path ending in '/' or the platform separator names a folder even before the folder exists;
    // any other path names one only if it is already a directory. So "pics/" is a folder, and
    // "pics" is one only if that directory exists.
    return output.endsWith(QLatin1Char('/')) || output.endsWith(QDir::separator()) || QFileInfo(output).isDir();
}

}  // namespace

int RunPicture(const QStringList& args) {
    QCommandLineParser parser;
    const QCommandLineOption output({"o", "output"}, QStringLiteral("圖片文件（.svg 或 .png），或放圖片的文件夾"),
                                    "OUT");
    const QCommandLineOption format("format", QStringLiteral("寫到文件夾的圖片格式：svg（默認）或 png"), "FORMAT");
    const QCommandLineOption parameters("parameters", QStringLiteral("在每個模塊的名稱下畫出它的參數"));
    const QCommandLineOption flowLines("flow-lines", QStringLiteral("畫出循環、跳轉和子程序調用的流程線"));
    const QCommandLineOption notes("notes", QStringLiteral("在流程圖旁邊畫出模塊的備註"));
    const QCommandLineOption scale(
        "scale", QStringLiteral("PNG 圖片每個流程圖像素畫成 N × N 像素（1 到 %1，默認 1）").arg(draw::kMaxPictureScale),
        "N");
    parser.addOptions({output, format, parameters, flowLines, notes, scale});
    if (auto exit = ParseArguments(parser, args)) return *exit;
    const QStringList charts = parser.positionalArguments();
    if (charts.isEmpty()) return BadUsage(args.first(), QStringLiteral("需要流程圖文件"));
    if (!parser.isSet(output))
        return BadUsage(args.first(), QStringLiteral("需要 -o OUT.svg、-o OUT.png 或 -o 文件夾/"));
    const QString out = parser.value(output);
    const bool toFolder = NamesFolder(out);
    // A single file holds one picture, so several charts need a folder.
    if (!toFolder && charts.size() > 1)
        return BadUsage(args.first(), QStringLiteral("幾個流程圖要寫到一個文件夾：-o 文件夾/"));
    // For a single file the format comes from its suffix, so --format is refused there.
    if (!toFolder && parser.isSet(format))
        return BadUsage(args.first(), QStringLiteral("--format 只用於 -o 文件夾/；文件的格式由它的名稱決定"));
    // The default is svg; the value is lower-cased so "PNG" is accepted too.
    const QString suffix = parser.isSet(format) ? parser.value(format).toLower() : QStringLiteral("svg");
    if (suffix != QLatin1String("svg") && suffix != QLatin1String("png"))
        return BadUsage(args.first(), QStringLiteral("--format 要是 svg 或 png"));

    // Where each chart's picture goes; two charts of the same name would overwrite each other.
    QStringList pictures;
    for (const QString& chartPath : charts) {
        const QString picture =
            toFolder ? QDir(out).filePath(QFileInfo(chartPath).completeBaseName() + QLatin1Char('.') + suffix) : out;
        // Charts named a.lcs in two different folders would both map to pics/a.svg. This is
        // refused before anything is drawn or any folder is made.
        if (pictures.contains(picture))
            return BadUsage(args.first(),
                            QStringLiteral("兩個流程圖都會寫成「%1」").arg(QDir::toNativeSeparators(picture)));
        pictures << picture;
    }
    // In folder mode every picture ends in the suffix already checked above, so this check only
    // matters for a single file such as out.jpg. Checking the first picture decides the format for
    // all of them.
    const bool svg = draw::IsSvgPath(pictures.first());
    if (!svg && QFileInfo(pictures.first()).suffix().compare(QLatin1String("png"), Qt::CaseInsensitive) != 0)
        return BadUsage(args.first(), QStringLiteral("圖片文件名要以 .svg 或 .png 結尾"));
    bool ok = true;
    // When --scale is absent, ok stays true and the scale is 1. Text such as "2x" makes toInt set
    // ok to false.
    const int times = parser.isSet(scale) ? parser.value(scale).toInt(&ok) : 1;
    if (!ok || times < 1 || times > draw::kMaxPictureScale)
        return BadUsage(args.first(), QStringLiteral("--scale 要在 1 到 %1 之間").arg(draw::kMaxPictureScale));
    // An SVG picture has no pixels to multiply; a scale asked for it would silently do nothing.
    if (svg && parser.isSet(scale)) return BadUsage(args.first(), QStringLiteral("--scale 只用於 PNG 圖片"));
    // The folder and any missing parents are made only after every argument check has passed, so a
    // usage error leaves nothing behind.
    if (toFolder) QDir().mkpath(out);

    const draw::ChartLook look{
        .parameters = parser.isSet(parameters), .flowLines = parser.isSet(flowLines), .notes = parser.isSet(notes)};
    // The words, so that a voice block shows what the desktop program shows.
    const std::vector<std::string> voiceWords = document::LoadVoiceWordsBesideProgram();
    // Every chart is drawn; the exit code is the worst: 2 for a chart that could not be read, 1 for a
    // picture that could not be written.
    int exitCode = kSuccess;
    // pictures[i] belongs to charts[i], because both lists were built in the same order above.
    for (qsizetype i = 0; i < charts.size(); ++i) {
        chart::Chart chart;
        try {
            // Each file gets a fresh chart, so nothing from an earlier chart carries over.
            document::DocumentSession(chart, voiceWords).Open(charts[i]);
        } catch (const Error& error) {
            PrintError(QStringLiteral("varnoki-cli picture：%1").arg(QString::fromUtf8(error.what())));
            // kBadUsage is the highest code, so it is set outright; a later write failure cannot
            // lower it, because max is used there.
            exitCode = kBadUsage;
            continue;
        }
        try {
            // The target path and scale are passed along with the chart's file name, without its
            // folder.
            draw::ExportChartPicture(chart, look, pictures[i], QFileInfo(charts[i]).fileName(), times);
        } catch (const Error& error) {
            PrintError(QStringLiteral("varnoki-cli picture：%1").arg(QString::fromUtf8(error.what())));
            exitCode = std::max<int>(exitCode, kFailed);
            continue;
        }
        // This is printed only for a picture that was actually written; failed charts were skipped
        // by continue.
        PrintOut(QStringLiteral("%1: 已寫入 %2").arg(charts[i], pictures[i]));
    }
    return exitCode;
}

}  // namespace varnoki::cli
