// varnoki-cli generate CHART.lcs [-o PROGRAM.txt] [--utf8]

#include <QByteArray>
#include <cstdio>

#include "cli/cli.h"
#include "core/codegen/program_text_file.h"
#include "core/document/chart_program.h"
#include "core/error.h"
#include "core/text/big5.h"

namespace varnoki::cli {
namespace {

// What a terminal shows well: UTF-8 with LF line ends.
QByteArray TerminalText(const std::vector<std::string>& lines) {
    QByteArray out;
    // Each line is taken as Big5 bytes, decoded to Unicode and re-encoded as UTF-8, with one LF
    // after it, so two lines give two LF-ended lines.
    for (const std::string& line : lines) out += text::Big5ToUnicode(text::Big5View(line)).toUtf8() + '\n';
    return out;
}

void WriteStandardOutput(const QByteArray& bytes) {
    // The byte count is given explicitly, so the bytes go out unchanged. The flush makes them
    // reach a pipe or file before the command returns.
    std::fwrite(bytes.constData(), 1, static_cast<std::size_t>(bytes.size()), stdout);
    std::fflush(stdout);
}

}  // namespace

int RunGenerate(const QStringList& args) {
    QCommandLineParser parser;
    const QCommandLineOption output({"o", "output"}, QStringLiteral("程序文本文件"), "PROGRAM.txt");
    const QCommandLineOption utf8("utf8", QStringLiteral("以 UTF-8 寫到標準輸出，方便在終端閱讀"));
    parser.addOption(output);
    parser.addOption(utf8);
    if (auto exit = ParseArguments(parser, args)) return *exit;
    if (parser.positionalArguments().size() != 1) return BadUsage(args.first(), QStringLiteral("需要一個流程圖文件"));
    // A program text file is always Big5, so --utf8 together with -o is refused rather than one of
    // the two being ignored.
    if (parser.isSet(output) && parser.isSet(utf8)) {
        return BadUsage(args.first(), QStringLiteral("--utf8 只用於標準輸出；程序文本文件總是 Big5"));
    }

    std::vector<std::string> lines;
    try {
        lines = document::ProgramTextOfChartFile(parser.positionalArguments().first());
    } catch (const Error& error) {
        PrintError(QStringLiteral("varnoki-cli generate：%1").arg(QString::fromUtf8(error.what())));
        // A chart that cannot be read or turned into program text exits 2, as in the other
        // commands.
        return kBadUsage;
    }
    // --utf8 replaces the default output: standard output gets terminal text instead of the
    // program text file's bytes.
    if (parser.isSet(utf8)) {
        WriteStandardOutput(TerminalText(lines));
        return kSuccess;
    }
    if (!parser.isSet(output)) {
        // Without -o, the bytes ProgramTextFileBytes makes for a program text file go to standard
        // output, so they can be redirected to a file.
        const std::string bytes = codegen::ProgramTextFileBytes(lines);
        WriteStandardOutput(QByteArray(bytes.data(), static_cast<qsizetype>(bytes.size())));
        return kSuccess;
    }
    try {
        codegen::WriteProgramTextFile(parser.value(output), lines);
        return kSuccess;
    } catch (const Error& error) {
        // Only a failure while writing the -o file exits 1.
        PrintError(QStringLiteral("varnoki-cli generate：%1").arg(QString::fromUtf8(error.what())));
        return kFailed;
    }
}

}  // namespace varnoki::cli
