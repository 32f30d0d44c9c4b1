#pragma once

// Helpers for driving the main window as a person would: find widgets by name (one window's own, see
// widget_lookup.h), click them, click on chart objects at their place on the screen.

#include <QApplication>
#include <QMouseEvent>
#include <QPlainTextEdit>
#include <QSettings>
#include <QStatusBar>
#include <QTemporaryDir>
#include <QTest>
#include <QToolBox>
#include <QToolButton>
#include <memory>

#include "chart_elements.h"
#include "gui/app/commands.h"
#include "gui/app/main_window.h"
#include "gui/chart/chart_view.h"
#include "gui/common/main_window_names.h"
#include "gui/common/resources_init.h"
#include "widget_lookup.h"

namespace varnoki::gui::testing {

using namespace gui::names;
using namespace varnoki::test_support;

// Remembered folders and ports go to a folder of the test's own, never into the user's settings.
inline void IsolateSettings() {
    static QTemporaryDir folder;
    QSettings::setPath(QSettings::NativeFormat, QSettings::UserScope, folder.path());
}

inline std::unique_ptr<MainWindow> ShowMainWindow() {
    gui::InitResources();
    IsolateSettings();
    auto window = std::make_unique<MainWindow>();
    window->Prompter().SetScripted(true);
    window->show();
    if (!QTest::qWaitForWindowExposed(window.get())) return nullptr;
    // Shortcuts reach only the active window.
    window->activateWindow();
    if (!QTest::qWaitForWindowActive(window.get())) return nullptr;
    return window;
}

inline void ClickButton(QWidget& window, const char* name) {
    QToolButton* button = Find<QToolButton>(window, name);
    QVERIFY2(button, name);
    QTest::mouseClick(button, Qt::LeftButton);
}

// Clicks the palette item of `kind`, opening its group first as a person would.
inline void ClickPalette(QWidget& window, chart::Kind kind) {
    const QByteArray name = kPaletteItemPrefix + QByteArray::number(chart::NumberOf(kind));
    QToolButton* item = Find<QToolButton>(window, name.constData());
    QVERIFY2(item, name.constData());
    QToolBox* palette = Find<QToolBox>(window, kPalette);
    for (int page = 0; page < palette->count(); ++page)
        if (palette->widget(page)->isAncestorOf(item)) palette->setCurrentIndex(page);
    QTest::mouseClick(item, Qt::LeftButton);
}

inline ChartView& View(QWidget& window) { return *Find<ChartView>(window, kChartView); }
inline QPlainTextEdit& Memo(QWidget& window) { return *Find<QPlainTextEdit>(window, kProgramText); }
inline QString StatusLine(QWidget& window) { return Find<QStatusBar>(window, kStatusBar)->currentMessage(); }

// Clicks the chart at chart coordinates, scrolling them into sight first.
inline void ClickChartAt(QWidget& window, QPoint chartPoint) {
    ChartView& view = View(window);
    QTest::mouseClick(view.viewport(), Qt::LeftButton, Qt::NoModifier, view.ToViewport(chartPoint));
}

// Drags the object by `offset` with the mouse: press on it, one move, release.
inline void DragBy(MainWindow& window, chart::ObjectId id, QPoint offset) {
    ChartView& view = View(window);
    const QPoint from = view.ToViewport(window.Chart().Flow().Find(id)->Rect().center());
    QTest::mousePress(view.viewport(), Qt::LeftButton, Qt::NoModifier, from);
    QMouseEvent move(QEvent::MouseMove, from + offset, view.viewport()->mapToGlobal(from + offset), Qt::NoButton,
                     Qt::LeftButton, Qt::NoModifier);
    QApplication::sendEvent(view.viewport(), &move);
    QTest::mouseRelease(view.viewport(), Qt::LeftButton, Qt::NoModifier, from + offset);
}

// A key pressed while the chart has the focus.
inline void KeyOnChart(QWidget& window, Qt::Key key, Qt::KeyboardModifiers modifiers = Qt::NoModifier) {
    // A dialog that closed may have left another window active; shortcuts need this one.
    window.activateWindow();
    QVERIFY(QTest::qWaitForWindowActive(&window));
    ChartView& view = View(window);
    view.setFocus();
    QTest::keyClick(&view, key, modifiers);
}

}  // namespace varnoki::gui::testing
