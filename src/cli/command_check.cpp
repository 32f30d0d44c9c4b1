// varnoki-cli check CHART.lcs...

#include <algorithm>

#include "cli/cli.h"
#include "core/chart/chart.h"
#include "core/document/chart_check.h"
#include "core/document/session.h"
#include "core/error.h"

namespace varnoki::cli {

int RunCheck(const QStringList& args) {
    QCommandLineParser parser;
    if (auto exit = ParseArguments(parser, args)) return *exit;
    if (parser.positionalArguments().isEmpty()) return BadUsage(args.first(), QStringLiteral("需要流程圖文件"));

    // Every chart is checked, so that a script over a whole class's charts sees all of them at once;
    // the exit code is the worst: 2 for a chart that could not be read, 1 for one with findings.
    int exitCode = kSuccess;
    for (const QString& path : parser.positionalArguments()) {
        chart::Chart chart;
        try {
            document::DocumentSession(chart, {}).Open(path);
        } catch (const Error& error) {
            PrintError(QStringLiteral("varnoki-cli check：%1").arg(QString::fromUtf8(error.what())));
            exitCode = kBadUsage;
            continue;
        }
        const std::vector<document::Finding> findings = document::CheckChart(chart);
        for (const document::Finding& finding : findings) PrintOut(QStringLiteral("%1: %2").arg(path, finding.Text()));
        if (findings.empty()) PrintOut(QStringLiteral("%1: 沒有發現問題").arg(path));
        if (!findings.empty()) exitCode = std::max<int>(exitCode, kFailed);
    }
    return exitCode;
}

}  // namespace varnoki::cli
