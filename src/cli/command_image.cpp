// varnoki-cli image PROGRAM.txt -o IMAGE.bas

#include <QFileInfo>

#include "cli/cli.h"
#include "core/download/image_file.h"
#include "core/error.h"

namespace varnoki::cli {

int RunImage(const QStringList& args) {
    QCommandLineParser parser;
    const QCommandLineOption output({"o", "output"}, QStringLiteral("映像文件"), "IMAGE.bas");
    parser.addOption(output);
    if (auto exit = ParseArguments(parser, args)) return *exit;
    if (parser.positionalArguments().size() != 1) return BadUsage(args.first(), QStringLiteral("需要一個程序文本文件"));
    if (!parser.isSet(output)) return BadUsage(args.first(), QStringLiteral("需要 -o IMAGE.bas"));

    const QString source = parser.positionalArguments().first();
    const QString destination = parser.value(output);
    try {
        // An empty result means the source could not be found, which is reported as a usage error.
        // Otherwise the result holds the lines left out of the image, listed before the success
        // line. An Error thrown here exits 1.
        const auto dropped = download::BuildImageFromFile(source, destination);
        if (!dropped) return BadUsage(args.first(), QStringLiteral("找不到文件 %1").arg(source));
        PrintDroppedLines(source, *dropped);
        // The size is read back from the destination file on disk after it has been written.
        PrintOut(QStringLiteral("已寫入 %1（%2字節）").arg(destination).arg(QFileInfo(destination).size()));
        return kSuccess;
    } catch (const Error& error) {
        PrintError(QStringLiteral("varnoki-cli image：%1").arg(QString::fromUtf8(error.what())));
        return kFailed;
    }
}

}  // namespace varnoki::cli
