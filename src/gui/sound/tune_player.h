#pragma once

// Plays one tune at a time: a new tune takes the place of the one playing. The first time in a
// player's life that sound cannot be heard, `unavailable` says so, once, for the status line; after
// that the player goes on without a word, and still tries every tune, in case a device has come.

#include <QObject>
#include <QString>
#include <cstdint>
#include <vector>

#include "core/sim/robot_state.h"
#include "gui/sound/sound_sink.h"

namespace varnoki::gui {

class TuneStream;

class TunePlayer : public QObject {
    Q_OBJECT
public:
    // The computer's sound device is looked for at the first tune, not before.
    explicit TunePlayer(QObject* parent = nullptr);
    ~TunePlayer() override;

    // Plays through `sink` (taken over) from now on; a test plugs in one it can watch.
    void SetSink(SoundSink* sink);
    // From `fromMicros` after the tune's start; with nothing left to hear, only stops.
    void Play(std::vector<sim::Note> notes, std::int64_t fromMicros = 0);
    void Stop();
    bool Playing() const { return stream_ != nullptr; }

signals:
    void playingChanged(bool playing);
    void unavailable(const QString& note);

private:
    void Drop();
    void Failed(SoundSink::Trouble trouble);

    SoundSink* sink_ = nullptr;
    TuneStream* stream_ = nullptr;
    bool told_ = false;
};

}  // namespace varnoki::gui
