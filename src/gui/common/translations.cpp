/*
 * Makes Traditional Chinese for Taiwan the default locale and installs Qt's qtbase translation for
 * it from Qt's translations folder when that file loads.
 */
#include "gui/common/translations.h"

#include <QCoreApplication>
#include <QLibraryInfo>
#include <QLocale>
#include <QTranslator>

namespace varnoki::gui {

void InstallQtTranslations(QCoreApplication& application) {
    const QLocale taiwan(QLocale::Chinese, QLocale::TraditionalChineseScript, QLocale::Taiwan);
    QLocale::setDefault(taiwan);
    // The application owns the translator; it is deleted at once when no file loads.
    auto* translator = new QTranslator(&application);
    if (translator->load(taiwan, QStringLiteral("qtbase"), QStringLiteral("_"),
                         QLibraryInfo::path(QLibraryInfo::TranslationsPath)))
        QCoreApplication::installTranslator(translator);
    else
        delete translator;
}

}  // namespace varnoki::gui
