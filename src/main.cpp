#include <QApplication>
#include <QFileInfo>

#include "gui/app/main_window.h"
#include "gui/app/start_up.h"
#include "gui/common/app_info.h"
#include "gui/common/application_look.h"
#include "gui/common/translations.h"

int main(int argc, char* argv[]) {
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
