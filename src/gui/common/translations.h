#pragma once

class QCoreApplication;

namespace varnoki::gui {

// Makes Qt's own words (file dialogs, standard buttons, context menus) Traditional Chinese, as the
// program's are. Without the translation files installed the program still runs, in Qt's English.
void InstallQtTranslations(QCoreApplication& application);

}  // namespace varnoki::gui
