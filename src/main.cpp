#include <QApplication>

#include "app/app_info.h"
#include "app/main_window.h"
#include "common/fonts.h"
#include "common/resources_init.h"
#include "common/translations.h"

int main(int argc, char* argv[]) {
    QApplication application(argc, argv);
    varnoki::gui::InitResources();
    varnoki::gui::InstallQtTranslations(application);
    QApplication::setApplicationName(QStringLiteral("varnoki"));
    QApplication::setFont(varnoki::gui::MingFont(12));
    varnoki::gui::TForm1 window;
    window.show();
    return QApplication::exec();
}
