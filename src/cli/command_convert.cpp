// varnoki-cli convert CHART.lcs -o OUT.lcs

#include "cli/cli.h"
#include "core/chart/chart.h"
#include "core/document/session.h"
#include "core/error.h"

namespace varnoki::cli {

int RunConvert(const QStringList& args) {
    QCommandLineParser parser;
    const QCommandLineOption output({"o", "output"}, QStringLiteral("寫出的流程圖文件"), "OUT.lcs");
    parser.addOption(output);
    if (auto exit = ParseArguments(parser, args)) return *exit;
    if (parser.positionalArguments().size() != 1) return BadUsage(args.first(), QStringLiteral("需要一個流程圖文件"));
    if (!parser.isSet(output)) return BadUsage(args.first(), QStringLiteral("需要 -o OUT.lcs"));

    chart::Chart chart;
    document::DocumentSession session(chart, {});
    try {
        session.Open(parser.positionalArguments().first());
    } catch (const Error& error) {
        PrintError(QStringLiteral("varnoki-cli convert：%1").arg(QString::fromUtf8(error.what())));
        // A chart that cannot be opened counts as unusable input and exits 2; only a failed save
        // below counts as the work itself failing and exits 1.
        return kBadUsage;
    }
    try {
        // Save goes through the same session that opened the chart, so it writes out the chart
        // just read.
        session.Save(parser.value(output));
    } catch (const Error& error) {
        PrintError(QStringLiteral("varnoki-cli convert：%1").arg(QString::fromUtf8(error.what())));
        return kFailed;
    }
    // This is reached only when Save returned without throwing. The block count comes from the
    // chart as it was opened.
    PrintOut(QStringLiteral("已寫入 %1（%2 個模塊）").arg(parser.value(output)).arg(chart.BlockCount()));
    return kSuccess;
}

}  // namespace varnoki::cli
