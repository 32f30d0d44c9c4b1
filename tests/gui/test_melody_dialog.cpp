// The melody dialog used by mouse and keyboard: pitch window, note codes, the note list and its arrows,
// and the list heard.

#include <QApplication>
#include <QComboBox>
#include <QImage>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QRadioButton>
#include <QStatusBar>
#include <QTest>
#include <QToolButton>

#include "core/chart/kind_table.h"
#include "core/chart/record.h"
#include "core/sim/tune_playback.h"
#include "core/sim/tune_sound.h"
#include "dialog_helper.h"
#include "gui/common/prompts.h"
#include "gui/dialogs/dialog_set.h"
#include "gui/dialogs/kinds/melody_dialog.h"
#include "gui/sound/tune_player.h"
#include "gui/widgets/pitch_digit.h"
#include "main_window_fixture.h"
#include "qt_warnings.h"
#include "watching_sink.h"

using namespace varnoki;

namespace {

QRadioButton* Pitch(gui::MelodyDialog& dialog, int number) {
    return dialog.Find<QRadioButton>(qPrintable(gui::MelodyPitchButtonName(number)));
}

QString Enabled(gui::MelodyDialog& dialog) {
    QStringList numbers;
    for (int number = 1; number <= 23; ++number)
        if (Pitch(dialog, number)->isEnabled()) numbers << QString::number(number);
    return numbers.join(QLatin1Char(','));
}

QString Range(int first, int last) {
    QStringList numbers;
    for (int number = first; number <= last; ++number) numbers << QString::number(number);
    return numbers.join(QLatin1Char(','));
}

QString Notes(gui::MelodyDialog& dialog) {
    auto* list = dialog.Find<QListWidget>(gui::kMelodyNoteList);
    QStringList lines;
    for (int row = 0; row < list->count(); ++row)
        lines << (list->item(row)->isSelected() ? "[" + list->item(row)->text() + "]" : list->item(row)->text());
    return lines.join(QLatin1Char(' '));
}

// Picks entry `entry` of a drop-down list with the arrow keys, as a person at the keyboard does.
void PickWithKeys(QComboBox* list, int entry) {
    list->setFocus();
    QTest::keyClick(list, Qt::Key_Home);
    for (int i = 0; i < 10; ++i) QTest::keyClick(list, Qt::Key_Up);
    for (int i = 0; i < entry; ++i) QTest::keyClick(list, Qt::Key_Down);
}

void Click(gui::MelodyDialog& dialog, const char* name) {
    QTest::mouseClick(dialog.Find<QAbstractButton>(name), Qt::LeftButton);
}

void ClickPitch(gui::MelodyDialog& dialog, int number) { QTest::mouseClick(Pitch(dialog, number), Qt::LeftButton); }

void ClickNote(gui::MelodyDialog& dialog, int row) {
    auto* list = dialog.Find<QListWidget>(gui::kMelodyNoteList);
    QTest::mouseClick(list->viewport(), Qt::LeftButton, {}, list->visualItemRect(list->item(row)).center());
}

// How many separate runs of ink the column through the digit's middle crosses, above and below the
// digit's own band: the octave dots as a reader counts them.
struct Ink {
    int above = 0;
    int below = 0;
};

Ink InkRuns(gui::PitchDigit& digit) {
    const QImage image = digit.grab().toImage();
    const int x = image.width() / 2;
    auto dark = [&](int y) {
        for (int dx = -1; dx <= 1; ++dx)
            if (qGray(image.pixel(x + dx, y)) < 128) return true;
        return false;
    };
    // The digit's band: the longest run of ink through the middle column.
    int bandTop = -1, bandBottom = -1, best = 0;
    for (int y = 0; y < image.height();) {
        if (!dark(y)) {
            ++y;
            continue;
        }
        int end = y;
        while (end < image.height() && dark(end)) ++end;
        if (end - y > best) {
            best = end - y;
            bandTop = y;
            bandBottom = end;
        }
        y = end;
    }
    Ink ink;
    for (int y = 0; y < image.height(); ++y) {
        if (y >= bandTop && y < bandBottom) continue;
        if (dark(y) && (y == 0 || !dark(y - 1) || y == bandBottom)) (y < bandTop ? ink.above : ink.below)++;
    }
    return ink;
}

}  // namespace

class MelodyDialogTest : public QObject {
    Q_OBJECT

private slots:
    void init() {
        varnoki::gui::testing::FailOnQtWarnings();
        dialog_ = std::make_unique<gui::MelodyDialog>(prompts_, nullptr);
        Load(0, true, "");
        dialog_->show();
        QVERIFY(QTest::qWaitForWindowExposed(dialog_.get()));
        // The keyboard reaches only the window in front.
        gui::testing::BringToFront(*dialog_);
    }
    void cleanup() { dialog_.reset(); }

    void opensWithTheRestCheckedAndRangeZeroOffered() {
        QVERIFY(Pitch(*dialog_, 23)->isChecked());
        QCOMPARE(Enabled(*dialog_), Range(1, 15) + ",23");
        Click(*dialog_, gui::kMelodyAddButton);
        QCOMPARE(Notes(*dialog_), QStringLiteral("01"));
    }

    void pitchButtonsAndDurationsGiveTheirCodes() {
        ClickPitch(*dialog_, 15);                                             // high 1
        PickWithKeys(dialog_->Find<QComboBox>(gui::kMelodyDurationList), 5);  // 1又2/4拍
        Click(*dialog_, gui::kMelodyAddButton);
        PickWithKeys(dialog_->Find<QComboBox>(gui::kMelodyRangeList), 7);
        QVERIFY(Pitch(*dialog_, 23)->isChecked());
        ClickPitch(*dialog_, 8);                                              // middle 1
        PickWithKeys(dialog_->Find<QComboBox>(gui::kMelodyDurationList), 7);  // 2拍
        Click(*dialog_, gui::kMelodyAddButton);
        QCOMPARE(Notes(*dialog_), QStringLiteral("F6 18"));
        QCOMPARE(QString::fromStdString(dialog_->GetContent()), QStringLiteral("F618"));
    }

    void aRangeChangeMovesTheWindowAndKeepsTheNotes() {
        Load(0, true, "F601");
        ClickPitch(*dialog_, 5);
        PickWithKeys(dialog_->Find<QComboBox>(gui::kMelodyRangeList), 3);
        QCOMPARE(Enabled(*dialog_), Range(4, 18) + ",23");
        QVERIFY(Pitch(*dialog_, 23)->isChecked());
        QCOMPARE(Notes(*dialog_), QStringLiteral("F6 01"));
        // A disabled pitch cannot be chosen by a click.
        ClickPitch(*dialog_, 2);
        QCOMPARE(dialog_->CheckedPitchButton(), 23);
    }

    // A typed range is no window: only the rest can be chosen, and nothing else can be added.
    void aTypedRangeOffersOnlyTheRest() {
        ClickPitch(*dialog_, 9);
        QLineEdit* typed = dialog_->Find<QComboBox>(gui::kMelodyRangeList)->lineEdit();
        typed->setFocus();
        typed->selectAll();
        QTest::keyClicks(typed, QStringLiteral("3"));
        QCOMPARE(Enabled(*dialog_), QStringLiteral("23"));
        QCOMPARE(dialog_->CheckedPitchButton(), 23);
        ClickPitch(*dialog_, 9);
        Click(*dialog_, gui::kMelodyAddButton);
        QCOMPARE(Notes(*dialog_), QStringLiteral("01"));
        // So is a record's key beyond the eight ranges; the program's own selection runs the reset too.
        Load(9, false, "A4");
        QCOMPARE(Enabled(*dialog_), QStringLiteral("23"));
        QCOMPARE(Notes(*dialog_), QStringLiteral("A4"));
    }

    void theDurationIsKeptBetweenShowings() {
        PickWithKeys(dialog_->Find<QComboBox>(gui::kMelodyDurationList), 3);
        ClickPitch(*dialog_, 20);
        Load(2, false, "");
        QCOMPARE(dialog_->Find<QComboBox>(gui::kMelodyDurationList)->currentIndex(), 3);
        QCOMPARE(dialog_->CheckedPitchButton(), 23);
        QCOMPARE(Enabled(*dialog_), Range(3, 17) + ",23");
    }

    void replaceAndDeleteActOnTheClickedNote() {
        Load(0, true, "112131");
        Click(*dialog_, gui::kMelodyReplaceButton);  // nothing selected: nothing happens
        Click(*dialog_, gui::kMelodyDeleteButton);
        QCOMPARE(Notes(*dialog_), QStringLiteral("11 21 31"));
        ClickNote(*dialog_, 1);
        ClickPitch(*dialog_, 3);
        Click(*dialog_, gui::kMelodyReplaceButton);
        QCOMPARE(Notes(*dialog_), QStringLiteral("11 [31] 31"));
        Click(*dialog_, gui::kMelodyDeleteButton);
        QCOMPARE(Notes(*dialog_), QStringLiteral("[11] 31"));
        Click(*dialog_, gui::kMelodyDeleteButton);
        QCOMPARE(Notes(*dialog_), QStringLiteral("[31]"));
        Click(*dialog_, gui::kMelodyDeleteButton);
        QCOMPARE(Notes(*dialog_), QString());
        QCOMPARE(dialog_->Find<QListWidget>(gui::kMelodyNoteList)->currentRow(), -1);
    }

    // The list's current row is not a selection: Tab makes the first row current with nothing
    // selected, and Ctrl+click takes the selection away from a row that stays current. Only a note the
    // pupil selected is replaced, deleted or moved.
    void onlyASelectedNoteCounts() {
        auto* list = dialog_->Find<QListWidget>(gui::kMelodyNoteList);
        Load(0, true, "112131");
        // From the duration list past the pitch group (the rest is checked) into the notes.
        const auto tabIntoNotes = [&] {
            dialog_->Find<QWidget>(gui::kMelodyDurationList)->setFocus();
            for (int i = 0; i < 2; ++i) QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
            QCOMPARE(QApplication::focusWidget(), list);
            QCOMPARE(list->currentRow(), 0);
        };
        tabIntoNotes();
        for (const char* button : {gui::kMelodyReplaceButton, gui::kMelodyDeleteButton, gui::kMelodyMoveDownButton}) {
            Click(*dialog_, button);
            QVERIFY2(Notes(*dialog_) == QStringLiteral("11 21 31"), button);
        }
        // Space selects the current row; then the buttons act on it.
        tabIntoNotes();
        QTest::keyClick(list, Qt::Key_Space);
        Click(*dialog_, gui::kMelodyReplaceButton);
        QCOMPARE(Notes(*dialog_), QStringLiteral("[01] 21 31"));

        ClickNote(*dialog_, 1);
        QTest::mouseClick(list->viewport(), Qt::LeftButton, Qt::ControlModifier,
                          list->visualItemRect(list->item(1)).center());
        QCOMPARE(list->currentRow(), 1);
        for (const char* button : {gui::kMelodyReplaceButton, gui::kMelodyDeleteButton, gui::kMelodyMoveUpButton,
                                   gui::kMelodyMoveDownButton}) {
            Click(*dialog_, button);
            QVERIFY2(Notes(*dialog_) == QStringLiteral("01 21 31"), button);
        }
    }

    void theArrowsMoveTheSelectedNote() {
        Load(0, true, "112131");
        ClickNote(*dialog_, 1);
        Click(*dialog_, gui::kMelodyMoveUpButton);
        QCOMPARE(Notes(*dialog_), QStringLiteral("[21] 11 31"));
        Click(*dialog_, gui::kMelodyMoveUpButton);
        QCOMPARE(Notes(*dialog_), QStringLiteral("[21] 11 31"));
        ClickNote(*dialog_, 1);
        Click(*dialog_, gui::kMelodyMoveDownButton);
        Click(*dialog_, gui::kMelodyMoveDownButton);
        QCOMPARE(Notes(*dialog_), QStringLiteral("21 31 [11]"));
        // Adding keeps the selection where it was.
        Click(*dialog_, gui::kMelodyAddButton);
        QCOMPARE(Notes(*dialog_), QStringLiteral("21 31 [11] 01"));
    }

    // Tab visits the lists, the box, the pitch group once (at its checked button), the note list, the
    // arrows and the frame's buttons; the arrow keys choose among the pitches the range offers.
    void theKeyboardWalksTheDialogAndChoosesPitches() {
        dialog_->Find<QWidget>(gui::kMelodyRangeList)->setFocus();
        QStringList walked;
        for (int i = 0; i < 11; ++i) {
            walked << QApplication::focusWidget()->objectName();
            QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
        }
        const QStringList expected{gui::kMelodyRangeList,       gui::kMelodyKeyCommandBox, gui::kMelodyDurationList,
                                   gui::kMelodyRestButton,      gui::kMelodyNoteList,      gui::kMelodyMoveUpButton,
                                   gui::kMelodyMoveDownButton,  gui::kParameterOkButton,   gui::kParameterCancelButton,
                                   gui::kParameterDeleteButton, gui::kMelodyRangeList};
        QCOMPARE(walked, expected);
        PickWithKeys(dialog_->Find<QComboBox>(gui::kMelodyRangeList), 6);
        dialog_->Find<QWidget>(gui::kMelodyRestButton)->setFocus();
        QSet<int> chosen;
        for (auto key : {Qt::Key_Down, Qt::Key_Down, Qt::Key_Left, Qt::Key_Up, Qt::Key_Up, Qt::Key_Right, Qt::Key_Down,
                         Qt::Key_Left, Qt::Key_Left, Qt::Key_Up}) {
            QTest::keyClick(QApplication::focusWidget(), key);
            const int pitch = dialog_->CheckedPitchButton();
            QCOMPARE(QApplication::focusWidget(), Pitch(*dialog_, pitch));
            QVERIFY2(pitch == 23 || (pitch >= 7 && pitch <= 21), qPrintable(QString::number(pitch)));
            chosen << pitch;
        }
        QVERIFY(chosen.size() > 3);
    }

    void theDigitsCarryTheirOctaveDots() {
        struct Row {
            int pitch;
            int above;
            int below;
        };
        // Each octave row's "1", found through the radio button beside it.
        const Row rows[] = {{22, 2, 0}, {15, 1, 0}, {8, 0, 0}, {1, 0, 1}};
        for (const Row& row : rows) {
            const QRect button = Pitch(*dialog_, row.pitch)->geometry();
            gui::PitchDigit* found = nullptr;
            for (gui::PitchDigit* digit : dialog_->findChildren<gui::PitchDigit*>())
                if (digit->geometry().left() == button.left() + 19 &&
                    digit->geometry().center().y() == button.center().y())
                    found = digit;
            QVERIFY2(found, qPrintable(QString::number(row.pitch)));
            QCOMPARE(found->Digit(), 1);
            const Ink ink = InkRuns(*found);
            QVERIFY2(ink.above == row.above && ink.below == row.below,
                     qPrintable(QStringLiteral("%1: %2 above, %3 below").arg(row.pitch).arg(ink.above).arg(ink.below)));
        }
    }

    // Through the main window: a note composed and confirmed reaches the record, a note added and then
    // cancelled is forgotten at the next showing, and the duration stays as last chosen.
    void composedNotesReachTheBlocksRecord() {
        auto window = gui::testing::ShowMainWindow();
        QVERIFY(window);
        gui::testing::ClickPalette(*window, chart::Kind::Melody);
        const chart::ObjectId melody = window->Chart().Flow().SelectedObject();
        auto open = [&](std::function<void(gui::MelodyDialog&)> steps) {
            auto answer = gui::testing::WhenDialogShows(
                [&](gui::ParameterDialog& shown) { steps(static_cast<gui::MelodyDialog&>(shown)); });
            QTest::keyClick(gui::testing::View(*window).viewport(), Qt::Key_Return);
            return answer->shown;
        };
        QVERIFY(open([&](gui::MelodyDialog& shown) {
            PickWithKeys(shown.Find<QComboBox>(gui::kMelodyRangeList), 7);
            ClickPitch(shown, 8);
            PickWithKeys(shown.Find<QComboBox>(gui::kMelodyDurationList), 7);
            Click(shown, gui::kMelodyAddButton);
            gui::testing::ClickOk(shown);
        }));
        QCOMPARE(window->Chart().Flow().Find(melody)->customData,
                 chart::WriteRecord(chart::Kind::Melody, {{"key", "7"}, {"keycmd", "0"}, {"content", "18"}}));
        QString shownNotes;
        QVERIFY(open([&](gui::MelodyDialog& shown) {
            shownNotes = Notes(shown);
            Click(shown, gui::kMelodyAddButton);  // the rest, 2 beats
            shownNotes += " | " + Notes(shown);
            gui::testing::ClickCancel(shown);
        }));
        QCOMPARE(shownNotes, QStringLiteral("18 | 18 08"));
        QVERIFY(open([&](gui::MelodyDialog& shown) {
            shownNotes = Notes(shown);
            gui::testing::ClickCancel(shown);
        }));
        QCOMPARE(shownNotes, QStringLiteral("18"));
    }

    // "試聽" plays the whole list in the chosen range, or only the selected note; a second click or
    // the tune's end stops it, and the notes stay as they were.
    void listenPlaysTheListOrTheSelectedNote() {
        auto* sink = new gui::testing::WatchingSink;
        dialog_->Player().SetSink(sink);
        Load(3, true, "8121A4");
        auto* listen = dialog_->Find<QPushButton>(gui::kMelodyListenButton);
        QTest::mouseClick(listen, Qt::LeftButton);
        QVERIFY(sink->Playing());
        QCOMPARE(listen->text(), QStringLiteral("停止"));
        const std::vector<sim::Note> whole = sim::ReadTune("8121A4", 3).notes;
        QCOMPARE(sink->SamplesLeft(), sim::TuneSamples(whole));
        QVERIFY(sink->Take(sim::TuneSamples(whole)) == sim::RenderTune(whole));
        QTest::mouseClick(listen, Qt::LeftButton);
        QVERIFY(!sink->Playing());
        QCOMPARE(listen->text(), QStringLiteral("試聽"));

        ClickNote(*dialog_, 1);
        QTest::mouseClick(listen, Qt::LeftButton);
        const std::vector<sim::Note> selected = sim::ReadTune("21", 3).notes;
        QCOMPARE(sink->SamplesLeft(), sim::TuneSamples(selected));
        QVERIFY(sink->Take(sim::TuneSamples(selected)) == sim::RenderTune(selected));
        sink->Drain();
        QCOMPARE(listen->text(), QStringLiteral("試聽"));
        QCOMPARE(sink->starts, 2);
        QCOMPARE(QString::fromStdString(dialog_->GetContent()), QStringLiteral("8121A4"));
    }

    void closingTheDialogStopsTheTune() {
        auto* sink = new gui::testing::WatchingSink;
        dialog_->Player().SetSink(sink);
        Load(0, true, "8888");
        for (const char* closer :
             {gui::kParameterOkButton, gui::kParameterCancelButton, gui::kParameterDeleteButton, "Escape"}) {
            dialog_->show();
            QVERIFY(QTest::qWaitForWindowExposed(dialog_.get()));
            gui::testing::BringToFront(*dialog_);
            Click(*dialog_, gui::kMelodyListenButton);
            QVERIFY2(sink->Playing(), closer);
            if (QByteArray(closer) == "Escape")
                QTest::keyClick(dialog_.get(), Qt::Key_Escape);
            else
                Click(*dialog_, closer);
            QVERIFY2(!dialog_->isVisible(), closer);
            QVERIFY2(!sink->Playing(), closer);
        }
    }

    // Without a sound device the main window's status line says so at the first try, and only then.
    void withoutASoundDeviceTheStatusLineSaysSoOnce() {
        auto window = gui::testing::ShowMainWindow();
        QVERIFY(window);
        auto* melody = qobject_cast<gui::MelodyDialog*>(window->Dialogs().Find(chart::Kind::Melody));
        QVERIFY(melody);
        auto* sink = new gui::testing::WatchingSink;
        sink->noDevice = true;
        melody->Player().SetSink(sink);
        QStringList said;
        auto* status = gui::testing::Find<QStatusBar>(*window, gui::kStatusBar);
        connect(status, &QStatusBar::messageChanged, this, [&](const QString& message) {
            if (!message.isEmpty()) said << message;
        });
        gui::testing::ClickPalette(*window, chart::Kind::Melody);
        QString caption;
        auto answer = gui::testing::WhenDialogShows([&](gui::ParameterDialog& shown) {
            ClickPitch(static_cast<gui::MelodyDialog&>(shown), 8);
            Click(static_cast<gui::MelodyDialog&>(shown), gui::kMelodyAddButton);
            for (int i = 0; i < 3; ++i) {
                Click(static_cast<gui::MelodyDialog&>(shown), gui::kMelodyListenButton);
                status->clearMessage();  // so that the same note said again would show again
            }
            caption = shown.Find<QPushButton>(gui::kMelodyListenButton)->text();
            gui::testing::ClickCancel(shown);
        });
        QTest::keyClick(gui::testing::View(*window).viewport(), Qt::Key_Return);
        QVERIFY(answer->shown);
        QCOMPARE(sink->starts, 3);
        QCOMPARE(caption, QStringLiteral("試聽"));
        QCOMPARE(said, QStringList{QStringLiteral("沒有找到音頻設備，聽不到音樂。")});
    }

private:
    void Load(int key, bool keycmd, const std::string& content) { dialog_->LoadFields({key, keycmd, content}); }

    gui::Prompts prompts_;
    std::unique_ptr<gui::MelodyDialog> dialog_;
};

VARNOKI_GUI_TEST_MAIN(MelodyDialogTest)
#include "test_melody_dialog.moc"
