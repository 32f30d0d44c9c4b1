#include <QApplication>
#include <QFileInfo>
#include <cstdio>
#include <string_view>

#include "gui/app/main_window.h"
#include "gui/app/start_up.h"
#include "gui/common/app_info.h"
#include "gui/common/application_look.h"
#include "gui/common/translations.h"

namespace {

constexpr char kUsage[] =
    "用法：varnoki [流程圖.lcs]\n"
    "  打開流程圖程序；給了流程圖文件時，啟動後打開它。\n"
    "\n"
    "  -h, --help     顯示這段說明\n"
    "  -v, --version  顯示版本\n"
    "\n"
    "不打開窗口的命令（檢查、產生程序文本、畫圖片、下載）：varnoki-cli --help\n";

// Answered before the application starts, so that they need no screen (over ssh, in an install script).
bool AnsweredWithoutWindow(int argc, char* argv[]) {
    for (int i = 1; i < argc; ++i) {
        const std::string_view argument = argv[i];
        if (argument == "--version" || argument == "-v") {
            std::printf("varnoki %s\n", VARNOKI_VERSION);
            return true;
        }
        if (argument == "--help" || argument == "-h") {
            std::fputs(kUsage, stdout);
            return true;
        }
    }
    return false;
}

}  // namespace

int main(int argc, char* argv[]) {
    if (AnsweredWithoutWindow(argc, argv)) return 0;
    QApplication application(argc, argv);
    varnoki::gui::PrepareApplicationLook();
    varnoki::gui::InstallQtTranslations(application);
    QApplication::setApplicationName(QStringLiteral("varnoki"));
    // A chart named on the command line (a double click on a .lcs file) opens at start. The window
    // changes the current folder, so a relative name is resolved first.
    const QStringList arguments = QApplication::arguments();
    const QString chart = arguments.size() > 1 ? QFileInfo(arguments.at(1)).absoluteFilePath() : QString();
    varnoki::gui::MainWindow window;
    window.show();
    varnoki::gui::StartUp(window, chart);
    return QApplication::exec();
}
