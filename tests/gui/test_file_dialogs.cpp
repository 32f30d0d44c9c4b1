// The program's own file dialogs, not the scripted answers the other tests queue: a person types a
// name and presses Return, and answers the question about a file that exists, by keyboard only.
// What only the real dialog does is checked here: the suffix added to a name typed without one,
// the question before a file is replaced, and both in the program's language.

#include <QApplication>
#include <QFile>
#include <QFileDialog>
#include <QLineEdit>
#include <QMessageBox>
#include <QPushButton>
#include <QTemporaryDir>
#include <QTimer>
#include <functional>
#include <memory>

#include "gui/common/app_info.h"
#include "gui/common/settings.h"
#include "gui/common/translations.h"
#include "gui/document/document_commands.h"
#include "main_window_fixture.h"
#include "qt_warnings.h"

using namespace varnoki;
using namespace varnoki::gui::testing;

namespace {

// Once a modal window of type `Modal` is in front, runs `steps` on it. Each wait has a timer of its
// own: steps that open the next modal window block inside the previous wait's timer, and Qt does not
// fire a timer again while its own event is still being handled. A wait that gives up closes the
// modal window in front, so that a test whose dialog went wrong fails instead of hanging.
struct ModalWait {
    bool seen = false;
    QTimer poll;
};

template <typename Modal>
std::shared_ptr<ModalWait> WhenModal(std::function<void(Modal&)> steps) {
    auto wait = std::make_shared<ModalWait>();
    auto ticks = std::make_shared<int>(0);
    ModalWait* raw = wait.get();
    QObject::connect(&wait->poll, &QTimer::timeout, &wait->poll, [raw, ticks, steps] {
        auto* modal = qobject_cast<Modal*>(QApplication::activeModalWidget());
        if (!modal || !modal->isVisible() || !modal->isActiveWindow()) {
            // The offscreen platform has no window manager to give the window in front the keyboard
            // again when a message box over it closes; do what one would.
            if (modal && modal->isVisible()) modal->activateWindow();
            if (++*ticks > 300) {  // three seconds: it never came
                raw->poll.stop();
                if (auto* stray = qobject_cast<QDialog*>(QApplication::activeModalWidget())) stray->reject();
            }
            return;
        }
        raw->poll.stop();
        raw->seen = true;
        steps(*modal);
    });
    wait->poll.start(10);
    return wait;
}

// Keys go where the keyboard focus is, as they would from a keyboard (with no focus at all, to the
// window in front, where the test's check of the focus then fails).
QWidget* KeyTarget() {
    return QApplication::focusWidget() ? QApplication::focusWidget() : QApplication::activeModalWidget();
}
void Type(const QString& text) { QTest::keyClicks(KeyTarget(), text); }
void Press(Qt::Key key, Qt::KeyboardModifiers modifiers = Qt::NoModifier) {
    QTest::keyClick(KeyTarget(), key, modifiers);
}
QString FocusName() { return QApplication::focusWidget() ? QApplication::focusWidget()->objectName() : QString(); }

QByteArray FileBytes(const QString& path) {
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

void WriteFile(const QString& path, const QByteArray& bytes) {
    QFile file(path);
    QVERIFY(file.open(QIODevice::WriteOnly));
    file.write(bytes);
}

QString Caption(const QString& fileName) { return gui::kApplicationTitle + QStringLiteral(" - ") + fileName; }

}  // namespace

class FileDialogsTest : public QObject {
    Q_OBJECT

    QTemporaryDir folder_;
    std::unique_ptr<gui::MainWindow> window_;

    // What a save dialog showed when it came up; the name is typed into whatever has the focus.
    struct Shown {
        bool ownDialog = false;  // Qt's, never the desktop's, whatever desktop the program runs on
        QString folder;
        QString focus;
    };

    // Once a save dialog is in front: notes what it shows, types `typed` and presses Return.
    // `beforeReturn` sets up the wait for what Return opens, which runs inside the key press.
    std::shared_ptr<ModalWait> TypeIntoSaveDialog(const QString& typed, Shown& shown,
                                                  std::function<void()> beforeReturn = {}) {
        return WhenModal<QFileDialog>([typed, &shown, beforeReturn](QFileDialog& dialog) {
            shown.ownDialog = dialog.testOption(QFileDialog::DontUseNativeDialog);
            shown.folder = dialog.directory().absolutePath();
            shown.focus = FocusName();
            Type(typed);
            if (beforeReturn) beforeReturn();
            Press(Qt::Key_Return);
        });
    }

private slots:
    void initTestCase() {
        varnoki::gui::testing::FailOnQtWarnings();
        // As the program starts: Qt's own words in Traditional Chinese.
        gui::InstallQtTranslations(*QCoreApplication::instance());
        QVERIFY(folder_.isValid());
    }

    void init() {
        varnoki::gui::testing::FailOnQtWarnings();
        window_ = ShowMainWindow();
        QVERIFY(window_);
        window_->Prompter().SetScripted(false);
        // The folder the program remembers for charts is where its dialog opens.
        gui::ProgramSettings().setValue(QStringLiteral("folders/lcs"), folder_.path());
        gui::ProgramSettings().setValue(QStringLiteral("folders/png"), folder_.path());
    }

    void cleanup() {
        window_.reset();
        for (const QString& name : QDir(folder_.path()).entryList(QDir::Files)) QFile::remove(folder_.filePath(name));
    }

    // A name typed without its ending is saved with ".lcs", the one chart files need; a name typed with
    // it is taken as it is.
    void aNameWithoutItsEndingGetsTheChartEnding() {
        const struct {
            QString typed;
            QString saved;
        } cases[] = {{QStringLiteral("patrol"), QStringLiteral("patrol.lcs")},
                     {QStringLiteral("robot.lcs"), QStringLiteral("robot.lcs")}};
        for (const auto& c : cases) {
            ClickPalette(*window_, chart::Kind::Drive);
            Shown shown;
            const auto dialog = TypeIntoSaveDialog(c.typed, shown);
            KeyOnChart(*window_, Qt::Key_S, Qt::ControlModifier);
            QVERIFY2(dialog->seen, "no save dialog");
            QVERIFY(shown.ownDialog);
            QCOMPARE(shown.folder, folder_.path());
            QCOMPARE(shown.focus, QStringLiteral("fileNameEdit"));

            const QString saved = folder_.filePath(c.saved);
            QVERIFY2(QFile::exists(saved), qPrintable(saved));
            QCOMPARE(FileBytes(saved),
                     QByteArray::fromStdString(window_->Documents().Session().DocumentBytesOfChart()));
            QCOMPARE(window_->windowTitle(), Caption(c.saved));
            QCOMPARE(QDir(folder_.path()).entryList(QDir::Files), QStringList{c.saved});
            QFile::remove(saved);
            QVERIFY(window_->Documents().New());  // saved, so nothing is asked
        }
    }

    // A picture takes the ending of the type chosen in the dialog: the type list is reached with Tab,
    // SVG picked with the arrow key, and the name field taken again with its key Alt+N.
    void aPictureTakesTheEndingOfTheTypeChosen() {
        ClickPalette(*window_, chart::Kind::Drive);
        const struct {
            int down;  // arrow presses in the type list
            QString saved;
            QByteArray begins;
        } cases[] = {{0, QStringLiteral("chart.png"), QByteArray("\x89PNG")},
                     {1, QStringLiteral("chart.svg"), QByteArray("<?xml")}};
        for (const auto& c : cases) {
            bool reachedTypes = false;
            const auto dialog = WhenModal<QFileDialog>([&](QFileDialog&) {
                for (int tab = 0; tab < 12 && FocusName() != QStringLiteral("fileTypeCombo"); ++tab) Press(Qt::Key_Tab);
                reachedTypes = FocusName() == QStringLiteral("fileTypeCombo");
                for (int down = 0; down < c.down; ++down) Press(Qt::Key_Down);
                Press(Qt::Key_N, Qt::AltModifier);
                Type(QStringLiteral("chart"));
                Press(Qt::Key_Return);
            });
            KeyOnChart(*window_, Qt::Key_E, Qt::ControlModifier);
            QVERIFY2(dialog->seen, "no export dialog");
            QVERIFY(reachedTypes);
            QVERIFY2(FileBytes(folder_.filePath(c.saved)).startsWith(c.begins), qPrintable(c.saved));
            QCOMPARE(QDir(folder_.path()).entryList(QDir::Files), QStringList{c.saved});
            QFile::remove(folder_.filePath(c.saved));
        }
    }

    // Export proposes the chart's name, all of it before ".lcs": Return alone takes it as a PNG, and
    // choosing SVG changes the ending of the name proposed.
    void anExportProposesTheChartsName() {
        ClickPalette(*window_, chart::Kind::Drive);
        Shown saved;
        const auto save = TypeIntoSaveDialog(QStringLiteral("patrol.v2.lcs"), saved);
        KeyOnChart(*window_, Qt::Key_S, Qt::ControlModifier);
        QVERIFY2(save->seen, "no save dialog");
        const struct {
            int down;  // arrow presses in the type list
            QString proposed;
            QByteArray begins;
        } cases[] = {{0, QStringLiteral("patrol.v2.png"), QByteArray("\x89PNG")},
                     {1, QStringLiteral("patrol.v2.svg"), QByteArray("<?xml")}};
        for (const auto& c : cases) {
            QString proposed;
            const auto dialog = WhenModal<QFileDialog>([&](QFileDialog& shown) {
                for (int tab = 0; tab < 12 && FocusName() != QStringLiteral("fileTypeCombo"); ++tab) Press(Qt::Key_Tab);
                for (int down = 0; down < c.down; ++down) Press(Qt::Key_Down);
                proposed = shown.findChild<QLineEdit*>(QStringLiteral("fileNameEdit"))->text();
                Press(Qt::Key_N, Qt::AltModifier);
                Press(Qt::Key_Return);
            });
            KeyOnChart(*window_, Qt::Key_E, Qt::ControlModifier);
            QVERIFY2(dialog->seen, "no export dialog");
            QCOMPARE(proposed, c.proposed);
            QVERIFY2(FileBytes(folder_.filePath(c.proposed)).startsWith(c.begins), qPrintable(c.proposed));
            QFile::remove(folder_.filePath(c.proposed));
        }
    }

    // The name is completed before the question: "old" asks about old.lcs. No leaves the dialog open
    // and the file as it was, and Escape then ends the command with nothing saved; Yes replaces it.
    void anExistingFileIsReplacedOnlyAfterYes() {
        const QString old = folder_.filePath(QStringLiteral("old.lcs"));
        const QByteArray before = "<MERVANTO/>\r\n";
        WriteFile(old, before);

        struct Answer {
            Qt::Key key;
            bool replaced;
        };
        ClickPalette(*window_, chart::Kind::Drive);
        for (const Answer answer : {Answer{Qt::Key_Return, false}, Answer{Qt::Key_Y, true}}) {
            QString question;
            QStringList buttons;
            std::shared_ptr<ModalWait> box;
            std::shared_ptr<ModalWait> backInDialog;
            Shown shown;
            const auto dialog = TypeIntoSaveDialog(QStringLiteral("old"), shown, [&] {
                box = WhenModal<QMessageBox>([&](QMessageBox& message) {
                    question = message.text();
                    for (QAbstractButton* button : message.buttons()) buttons << button->text();
                    if (!answer.replaced) {
                        // After No the dialog is in front again, still open: the person gives up with Escape.
                        backInDialog = WhenModal<QFileDialog>([](QFileDialog&) { Press(Qt::Key_Escape); });
                    }
                    Press(answer.key);
                });
            });
            KeyOnChart(*window_, Qt::Key_S, Qt::ControlModifier);
            QVERIFY2(dialog->seen, "no save dialog");
            QVERIFY2(box && box->seen, "no question about the file that exists");
            // In the program's language, as Qt's translations loaded at start-up have it.
            QCOMPARE(question, QStringLiteral("old.lcs 已存在。\n是否取代？"));
            QCOMPARE(buttons, (QStringList{QStringLiteral("是(&Y)"), QStringLiteral("否(&N)")}));
            if (answer.replaced) {
                QCOMPARE(FileBytes(old),
                         QByteArray::fromStdString(window_->Documents().Session().DocumentBytesOfChart()));
                QCOMPARE(window_->windowTitle(), Caption(QStringLiteral("old.lcs")));
            } else {
                QVERIFY2(backInDialog && backInDialog->seen, "the dialog did not stay open after No");
                QCOMPARE(FileBytes(old), before);
                QCOMPARE(window_->windowTitle(), gui::kApplicationTitle);
                QVERIFY(window_->Documents().Session().FileName().isEmpty());
            }
            QCOMPARE(QDir(folder_.path()).entryList(QDir::Files), QStringList{QStringLiteral("old.lcs")});
        }
    }

    // Open takes the name typed into its dialog.
    void openTakesTheTypedName() {
        const QString path = folder_.filePath(QStringLiteral("patrol.lcs"));
        QFile::copy(QStringLiteral(VARNOKI_EXAMPLES "/patrol_robot.lcs"), path);
        QString focus;
        const auto dialog = WhenModal<QFileDialog>([&focus](QFileDialog&) {
            focus = FocusName();
            Type(QStringLiteral("patrol.lcs"));
            Press(Qt::Key_Return);
        });
        KeyOnChart(*window_, Qt::Key_O, Qt::ControlModifier);
        QVERIFY2(dialog->seen, "no open dialog");
        QCOMPARE(focus, QStringLiteral("fileNameEdit"));
        QCOMPARE(window_->windowTitle(), Caption(QStringLiteral("patrol.lcs")));
        QCOMPARE(window_->Chart().Blocks().size(), std::size_t{10});
    }
};

VARNOKI_GUI_TEST_MAIN(FileDialogsTest)
#include "test_file_dialogs.moc"
