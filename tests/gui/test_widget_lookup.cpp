// The test look-up: one window's own widgets, and exactly one of them, or the test fails.

#include <QDialog>
#include <QFrame>
#include <QLabel>
#include <QPlainTextEdit>

#include "qt_warnings.h"
#include "widget_lookup.h"

using namespace varnoki::gui::testing;

namespace {

// Parenting hands the new widget to its parent, so everything built here is destroyed along with
// window_.
template <typename Widget>
Widget* Make(const char* name, QWidget* parent) {
    auto* widget = new Widget(parent);
    widget->setObjectName(QLatin1String(name));
    return widget;
}

}  // namespace

// A window built like the main window: its own panel, and a dialog it parents that reuses the names.
class WidgetLookupTest : public QObject {
    Q_OBJECT

    QWidget window_;
    // The one widget that every successful look-up in these tests must return.
    QFrame* panel_ = nullptr;

private slots:
    // Built once for all tests. "Twin" appears twice in the window, once a level deeper under
    // Inner, so the search has to reach grandchildren. The dialog is a window of its own, so its
    // "Panel" and "DialogEdit" report the dialog from window() and are left out.
    void initTestCase() {
        window_.setObjectName(QStringLiteral("Window"));
        panel_ = Make<QFrame>("Panel", &window_);
        Make<QLabel>("Twin", panel_);
        Make<QLabel>("Twin", Make<QFrame>("Inner", panel_));
        auto* dialog = Make<QDialog>("Dialog", &window_);
        Make<QFrame>("Panel", dialog);
        Make<QPlainTextEdit>("DialogEdit", Make<QFrame>("DialogPanel", dialog));
    }

    void init() { FailOnQtWarnings(); }

    // An empty problem means the look-up should succeed. Only the "Panel" row expects that.
    void findsTheWindowsOwnWidgetOnly_data() {
        QTest::addColumn<QString>("name");
        QTest::addColumn<QString>("problem");
        QTest::newRow("its own, though its dialog has one too") << "Panel" << QString();
        QTest::newRow("twice in the window") << "Twin"
                                             << "Window has 2 widgets (QWidget) named \"Twin\"; a test could get any "
                                                "of them";
        QTest::newRow("nowhere") << "Nobody"
                                 << "Window has no widget (QWidget) named \"Nobody\"";
        QTest::newRow("only in its dialog") << "DialogEdit"
                                            << "Window has no widget (QWidget) named \"DialogEdit\"";
    }
    void findsTheWindowsOwnWidgetOnly() {
        QFETCH(QString, name);
        QFETCH(QString, problem);
        const Lookup<QWidget> found = LookUp<QWidget>(window_, name);
        QCOMPARE(found.problem, problem);
        // On success the answer is panel_. On any problem the widget comes back null.
        QCOMPARE(found.widget, problem.isEmpty() ? static_cast<QWidget*>(panel_) : nullptr);
    }

    void onlyWidgetsOfTheAskedTypeCount() {
        QCOMPARE(LookUp<QFrame>(window_, QStringLiteral("Panel")).widget, panel_);
        // Panel is a QFrame, so asking for QLabel finds nothing. The type shown in the message is
        // the one asked for, not the widget's own type.
        QCOMPARE(LookUp<QLabel>(window_, QStringLiteral("Panel")).problem,
                 QStringLiteral("Window has no widget (QLabel) named \"Panel\""));
        // Both Twin labels count, the nested one as well.
        QCOMPARE(WidgetsNamed<QLabel>(window_, QStringLiteral("Twin")).size(), 2);
    }

    void findFailsTheTestUnlessExactlyOneMatches_data() {
        QTest::addColumn<QByteArray>("name");
        QTest::newRow("twice") << QByteArray("Twin");
        QTest::newRow("nowhere") << QByteArray("Nobody");
    }
    void findFailsTheTestUnlessExactlyOneMatches() {
        QFETCH(QByteArray, name);
        // The empty tag applies this to whichever data row is running. Continue lets the test go
        // on after Find records its failure.
        QEXPECT_FAIL("", "Find must fail the test here", Continue);
        QWidget* found = Find<QWidget>(window_, name.constData());
        // Had Find not failed, the expected failure would still be waiting and this check would pass
        // unexpectedly, which fails the test.
        QVERIFY(true);
        // After reporting the failure, Find returns nullptr.
        QCOMPARE(found, nullptr);
    }
};

VARNOKI_GUI_TEST_MAIN(WidgetLookupTest)

#include "test_widget_lookup.moc"
