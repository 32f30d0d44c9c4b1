#pragma once

// Finding a window's widgets by name in a test. The main window parents its parameter dialogs and the
// download window, which may reuse its names: a look-up over everything it parents
// could pick one of theirs, and a test would pass on a widget the window has lost. So a look-up
// searches one window's own widgets, and fails the test unless exactly one answers to the name.

#include <QList>
#include <QString>
#include <QTest>
#include <QWidget>
#include <source_location>

namespace varnoki::gui::testing {

// The widgets of `window` itself named `name`; those of the windows it parents are left out.
template <typename Widget = QWidget>
QList<Widget*> WidgetsNamed(QWidget& window, const QString& name) {
    QList<Widget*> own;
    for (Widget* widget : window.findChildren<Widget*>(name))
        if (widget->window() == &window) own << widget;
    return own;
}

template <typename Widget>
struct Lookup {
    Widget* widget = nullptr;  // the one widget named so, or nothing
    QString problem;           // why there is none
};

template <typename Widget>
Lookup<Widget> LookUp(QWidget& window, const QString& name) {
    const QList<Widget*> found = WidgetsNamed<Widget>(window, name);
    if (found.size() == 1) return {found.front(), {}};
    const QString where =
        window.objectName().isEmpty() ? QString::fromLatin1(window.metaObject()->className()) : window.objectName();
    const QString count =
        found.isEmpty() ? QStringLiteral("no widget") : QStringLiteral("%1 widgets").arg(found.size());
    const QString what = QStringLiteral("%1 has %2 (%3) named \"%4\"")
                             .arg(where, count, QString::fromLatin1(Widget::staticMetaObject.className()), name);
    return {nullptr, found.isEmpty() ? what : what + QStringLiteral("; a test could get any of them")};
}

// The one widget of `window` named `name`. Unless there is exactly one, the test fails at the line that
// asked, saying what was found, and nothing is returned.
template <typename Widget>
Widget* Find(QWidget& window, const char* name, std::source_location caller = std::source_location::current()) {
    const Lookup<Widget> found = LookUp<Widget>(window, QString::fromLatin1(name));
    if (!found.widget) QTest::qFail(qPrintable(found.problem), caller.file_name(), static_cast<int>(caller.line()));
    return found.widget;
}

}  // namespace varnoki::gui::testing
