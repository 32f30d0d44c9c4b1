// varnoki-cli: the command-line tool over the core. Each command lives in its own command_*.cpp and
// has one line in the table below.

#include <QCoreApplication>
#include <QFile>
#include <QGuiApplication>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <cstdio>
#include <memory>

#include "cli/cli.h"
#include "core/text/big5.h"

namespace varnoki::cli {
namespace {

const Command kCommands[] = {
    {"generate", "CHART.lcs [-o PROGRAM.txt] [--utf8]",
     "由流程圖文件產生程序文本（Big5，CR LF）；沒有 -o 時寫到標準輸出，--utf8 轉成終端可讀的文本", RunGenerate},
    {"convert", "CHART.lcs -o OUT.lcs", "讀入流程圖文件，再照本程序保存的樣子寫出（整理其他工具寫的文件）", RunConvert},
    {"check", "CHART.lcs...",
     "找出在控制板上會出錯的地方：未定義的標號和子程序、重複的名稱、不配對的循環、文件存不下的字符；每個流程圖都列出，"
     "沒有問題的也說一行；有問題時結束碼為 1",
     RunCheck},
    {"simulate", "CHART.lcs [--steps N] [--time MS] [--unit MS] [--set INPUT=VALUE] [--quiet]",
     "在電腦上模擬執行流程圖的程序：列出執行過的語句和機器人最後的狀態；遇到不能執行的語句時結束碼為 1", RunSimulate},
    {"tune", "CHART.lcs -o OUT.wav [--time MS]",
     "把程序演奏的音樂（每個 PLAY，照執行的次序，用 KEY 選的音域）寫成 WAV "
     "聲音文件；沒有音樂或遇到不能執行的語句時結束碼為 1",
     RunTune},
    {"picture",
     "CHART.lcs... -o OUT.svg|OUT.png|FOLDER/ [--format svg|png] [--parameters] [--flow-lines] [--notes] [--scale N]",
     "把流程圖畫成 SVG 或 PNG 圖片，和桌面程序導出的一樣；幾個流程圖時 -o 給一個文件夾，每個圖片用流程圖的名稱，"
     "--format 選格式；--parameters 畫出模塊的參數，--flow-lines 畫出流程線，--notes 畫出模塊的備註，--scale 把 PNG "
     "放大 N 倍（1 到 4）",
     RunPicture, true},
    {"image", "PROGRAM.txt -o IMAGE.bas", "把程序文本轉成下載映像，略過的行列在標準錯誤輸出", RunImage},
    {"download", "--port DEVICE [--timeout SECONDS] FILE",
     "把流程圖（.lcs）、程序文本（.txt）或映像（.bas）下載到控制板；每次等待控制板最多 SECONDS 秒（默認 3）",
     RunDownload},
    {"ports", "", "列出找到的串口", RunPorts},
};

// On standard output when asked for, on standard error when the command line was wrong.
void PrintHelp(void (*print)(const QString&)) {
    print(QStringLiteral("用法：varnoki-cli COMMAND [ARGUMENTS]\n\n命令："));
    for (const Command& command : kCommands) {
        print(QStringLiteral("  %1 %2")
                  .arg(QString::fromUtf8(command.name), QString::fromUtf8(command.usage))
                  .trimmed()
                  .prepend(u"  "));
        print(QStringLiteral("      %1").arg(QString::fromUtf8(command.summary)));
    }
    print(QStringLiteral("\n  --version\n      顯示版本"));
    print(QStringLiteral("\n結束碼：0 成功，1 失敗，2 用法或輸入錯誤。"));
}

// QCommandLineParser's own messages are English; these are the ones it gives, in the program's words.
QString ParserErrorWords(const QString& command, const QCommandLineParser& parser) {
    const QStringList unknown = parser.unknownOptionNames();
    if (!unknown.isEmpty()) {
        QStringList shown;
        for (const QString& name : unknown)
            shown << (name.size() == 1 ? QStringLiteral("-") : QStringLiteral("--")) + name;
        return (shown.size() == 1 ? QStringLiteral("沒有「%1」這個選項；varnoki-cli %2 --help 列出它的選項")
                                  : QStringLiteral("沒有「%1」這些選項；varnoki-cli %2 --help 列出它的選項"))
            .arg(shown.join(QStringLiteral("」、「")), command);
    }
    const QString text = parser.errorText();
    static const QRegularExpression quoted(QStringLiteral("'([^']*)'"));
    const QString option = quoted.match(text).captured(1);
    if (text.startsWith(QLatin1String("Missing value"))) return QStringLiteral("選項「%1」後面要有一個值").arg(option);
    if (text.startsWith(QLatin1String("Unexpected value"))) return QStringLiteral("選項「%1」不帶值").arg(option);
    return QStringLiteral("命令行參數有誤；varnoki-cli %1 --help 列出它的用法").arg(command);
}

void Print(std::FILE* stream, const QString& line) {
    std::fputs(qUtf8Printable(line + u'\n'), stream);
    std::fflush(stream);
}

QString UsageLine(const Command& command) {
    return QStringLiteral("用法：varnoki-cli %1 %2")
        .arg(QString::fromUtf8(command.name), QString::fromUtf8(command.usage));
}

}  // namespace

const Command* FindCommand(const QString& name) {
    for (const Command& command : kCommands) {
        if (name == QLatin1String(command.name)) return &command;
    }
    return nullptr;
}

void PrintOut(const QString& line) { Print(stdout, line); }
void PrintError(const QString& line) { Print(stderr, line); }

std::optional<int> ParseArguments(QCommandLineParser& parser, const QStringList& args) {
    const QCommandLineOption help({"h", "help"}, QStringLiteral("顯示幫助"));
    parser.addOption(help);
    if (!parser.parse(args)) return BadUsage(args.first(), ParserErrorWords(args.first(), parser));
    if (parser.isSet(help)) {
        const Command* command = FindCommand(args.first());
        PrintOut(UsageLine(*command));
        PrintOut(QString::fromUtf8(command->summary));
        return kSuccess;
    }
    return std::nullopt;
}

int BadUsage(const QString& command, const QString& message) {
    PrintError(QStringLiteral("varnoki-cli %1：%2").arg(command, message));
    if (const Command* found = FindCommand(command)) PrintError(UsageLine(*found));
    return kBadUsage;
}

void PrintDroppedLines(const QString& fileName, const std::vector<download::DroppedLine>& dropped) {
    for (const download::DroppedLine& line : dropped) {
        PrintError(QStringLiteral("%1:%2: 略過：%3：%4")
                       .arg(fileName)
                       .arg(line.lineNumber)
                       .arg(download::LineCheckReason(line.reason), text::Big5ToUnicode(text::Big5View(line.text))));
    }
}

namespace {

// A command that draws needs a GUI application for its fonts, but never a screen: without a platform
// asked for, it draws off screen, so that it runs where no display is (a server, a script over ssh,
// a scheduled job). Such a run may have no runtime folder either, which a GUI application looks for
// and warns about: it gets a private one for the run.
std::unique_ptr<QCoreApplication> MakeApplication(int& argc, char** argv) {
    const Command* command = argc > 1 ? FindCommand(QString::fromLocal8Bit(argv[1])) : nullptr;
    if (!command || !command->draws) return std::make_unique<QCoreApplication>(argc, argv);
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
    if (qEnvironmentVariableIsEmpty("XDG_RUNTIME_DIR")) {
        static const QTemporaryDir runtime;
        if (runtime.isValid()) qputenv("XDG_RUNTIME_DIR", QFile::encodeName(runtime.path()));
    }
    return std::make_unique<QGuiApplication>(argc, argv);
}

}  // namespace

}  // namespace varnoki::cli

int main(int argc, char** argv) {
    using namespace varnoki::cli;
    const std::unique_ptr<QCoreApplication> app = MakeApplication(argc, argv);
    const QStringList args = app->arguments().mid(1);
    if (args.isEmpty()) {
        PrintHelp(PrintError);
        return kBadUsage;
    }
    if (args.first() == "--help" || args.first() == "-h" || args.first() == "help") {
        PrintHelp(PrintOut);
        return kSuccess;
    }
    if (args.first() == "--version" || args.first() == "-v") {
        PrintOut(QStringLiteral("varnoki-cli %1").arg(QLatin1String(VARNOKI_VERSION)));
        return kSuccess;
    }
    const Command* command = FindCommand(args.first());
    if (!command) {
        PrintError(
            QStringLiteral("varnoki-cli：沒有「%1」這個命令；varnoki-cli --help 列出所有命令").arg(args.first()));
        return kBadUsage;
    }
    const int exitCode = command->run(args);
    // Output that never arrived (a full disk, a closed pipe) is a failure, whatever the command did.
    if (std::fflush(stdout) != 0 || std::ferror(stdout)) {
        PrintError(QStringLiteral("varnoki-cli %1：無法寫到標準輸出").arg(args.first()));
        return exitCode == kSuccess ? kFailed : exitCode;
    }
    return exitCode;
}
