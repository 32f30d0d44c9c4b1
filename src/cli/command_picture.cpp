// varnoki-cli picture CHART.lcs -o OUT.svg|png [--parameters] [--flow-lines] [--notes] [--scale N]

#include <QFileInfo>

#include "cli/cli.h"
#include "core/chart/chart.h"
#include "core/document/session.h"
#include "core/document/voice_words.h"
#include "core/error.h"
#include "draw/chart_picture.h"

namespace varnoki::cli {

int RunPicture(const QStringList& args) {
    QCommandLineParser parser;
    const QCommandLineOption output({"o", "output"}, QStringLiteral("圖片文件（.svg 或 .png）"), "OUT");
    const QCommandLineOption parameters("parameters", QStringLiteral("在每個模塊的名稱下畫出它的參數"));
    const QCommandLineOption flowLines("flow-lines", QStringLiteral("畫出循環、跳轉和子程序調用的流程線"));
    const QCommandLineOption notes("notes", QStringLiteral("在流程圖旁邊畫出模塊的備註"));
    const QCommandLineOption scale(
        "scale", QStringLiteral("PNG 圖片每個流程圖像素畫成 N × N 像素（1 到 %1，默認 1）").arg(draw::kMaxPictureScale),
        "N");
    parser.addOptions({output, parameters, flowLines, notes, scale});
    if (auto exit = ParseArguments(parser, args)) return *exit;
    if (parser.positionalArguments().size() != 1) return BadUsage(args.first(), QStringLiteral("需要一個流程圖文件"));
    if (!parser.isSet(output)) return BadUsage(args.first(), QStringLiteral("需要 -o OUT.svg 或 -o OUT.png"));
    const QString picture = parser.value(output);
    const bool svg = draw::IsSvgPath(picture);
    if (!svg && QFileInfo(picture).suffix().compare(QLatin1String("png"), Qt::CaseInsensitive) != 0)
        return BadUsage(args.first(), QStringLiteral("圖片文件名要以 .svg 或 .png 結尾"));
    bool ok = true;
    const int times = parser.isSet(scale) ? parser.value(scale).toInt(&ok) : 1;
    if (!ok || times < 1 || times > draw::kMaxPictureScale)
        return BadUsage(args.first(), QStringLiteral("--scale 要在 1 到 %1 之間").arg(draw::kMaxPictureScale));
    // An SVG picture has no pixels to multiply; a scale asked for it would silently do nothing.
    if (svg && parser.isSet(scale)) return BadUsage(args.first(), QStringLiteral("--scale 只用於 PNG 圖片"));

    const QString path = parser.positionalArguments().first();
    chart::Chart chart;
    try {
        // The words, so that a voice block shows what the desktop program shows.
        document::DocumentSession(chart, document::LoadVoiceWordsBesideProgram()).Open(path);
    } catch (const Error& error) {
        PrintError(QStringLiteral("varnoki-cli picture：%1").arg(QString::fromUtf8(error.what())));
        return kBadUsage;
    }
    const draw::ChartLook look{
        .parameters = parser.isSet(parameters), .flowLines = parser.isSet(flowLines), .notes = parser.isSet(notes)};
    try {
        draw::ExportChartPicture(chart, look, picture, QFileInfo(path).fileName(), times);
    } catch (const Error& error) {
        PrintError(QStringLiteral("varnoki-cli picture：%1").arg(QString::fromUtf8(error.what())));
        return kFailed;
    }
    PrintOut(QStringLiteral("已寫入 %1").arg(picture));
    return kSuccess;
}

}  // namespace varnoki::cli
