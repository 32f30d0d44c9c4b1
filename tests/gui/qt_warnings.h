#pragma once

// Makes any Qt warning a failure of the test function that caused it, as QT_FATAL_WARNINGS=1 would,
// but reported by the test instead of aborting it. The offscreen platform that the tests run on says
// on its own that it cannot pass size hints to a window system, raise a window or grab the keyboard;
// those three notes are about the platform, not the program, so they alone are let through.
// Call it in init() (Qt Test forgets the rule after each function) and in initTestCase() or
// cleanupTestCase() where a test class does real work there.

#include <QRegularExpression>
#include <QTest>

namespace varnoki::gui::testing {

inline void FailOnQtWarnings() {
    static const QRegularExpression kAnyButThePlatformsOwnNotes(QStringLiteral(
        "^(?!This plugin does not support (propagateSizeHints\\(\\)|raise\\(\\)|grabbing the keyboard)$)"));
    QTest::failOnWarning(kAnyButThePlatformsOwnNotes);
}

}  // namespace varnoki::gui::testing
