// The player on the machine it runs on: a tune streamed in reads of any size is the rendered tune
// from where it was asked to start, and the computer's own sound device, there or not, plays a tune
// or says once that it cannot, without a word from Qt on the terminal.

#include <QSignalSpy>
#include <QTest>

#include "core/sim/tune_playback.h"
#include "core/sim/tune_sound.h"
#include "gui/sound/tune_player.h"
#include "gui/sound/tune_stream.h"
#include "qt_warnings.h"

using namespace varnoki;

class SoundTest : public QObject {
    Q_OBJECT

private slots:
    void init() { gui::testing::FailOnQtWarnings(); }

    void aStreamIsTheRenderedTuneFromWhereItStarts() {
        const std::vector<sim::Note> notes = sim::ReadTune("81A2C4", 2).notes;
        const std::vector<std::int16_t> whole = sim::RenderTune(notes);
        struct Case {
            std::int64_t fromMicros;
            qint64 readBytes;  // odd sizes read one byte less
        };
        for (const Case c : {Case{0, 4096}, Case{0, 333}, Case{200'000, 1000}, Case{875'000, 64}, Case{-5, 8}}) {
            gui::TuneStream stream(notes, c.fromMicros);
            const auto first = static_cast<std::size_t>(sim::SampleAt(std::max<std::int64_t>(0, c.fromMicros)));
            const std::vector<std::int16_t> expected(whole.begin() + static_cast<std::ptrdiff_t>(first), whole.end());
            QCOMPARE(stream.bytesAvailable(), static_cast<qint64>(expected.size() * 2));
            QByteArray read;
            for (QByteArray part; !(part = stream.read(c.readBytes)).isEmpty();) read += part;
            QVERIFY(stream.atEnd());
            QCOMPARE(read.size(), static_cast<qsizetype>(expected.size() * 2));
            const QByteArray expectedBytes(reinterpret_cast<const char*>(expected.data()),
                                           static_cast<qsizetype>(expected.size() * 2));
            QVERIFY2(read == expectedBytes,
                     qPrintable(QStringLiteral("from %1 µs in reads of %2").arg(c.fromMicros).arg(c.readBytes)));
        }
    }

    // Whether this machine has a sound device or not: the tune ends or the player says once that it
    // cannot be heard, and Qt prints no warning either way.
    void theComputersDevicePlaysOrSaysOnceThatItCannot() {
        gui::TunePlayer player;
        QSignalSpy unavailable(&player, &gui::TunePlayer::unavailable);
        for (int i = 0; i < 2; ++i) {
            player.Play(sim::ReadTune("8101", 0).notes);
            QTRY_VERIFY_WITH_TIMEOUT(!player.Playing(), 5000);
        }
        QVERIFY(unavailable.count() <= 1);
    }
};

VARNOKI_GUI_TEST_MAIN(SoundTest)
#include "test_sound.moc"
