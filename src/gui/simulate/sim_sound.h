#pragma once

// The tune of a PLAY, heard while the simulated robot waits for it, and only at ×1: faster or slower,
// it would not be the tune the robot plays. Pausing, stepping, stopping, another speed and the sound
// switch silence it at once; a run that reaches its end or a breakpoint lets the last notes ring out,
// as they still sound from the device when the simulated robot is done with them.

#include <QObject>
#include <cstdint>
#include <optional>

namespace varnoki::gui {

class SimRunner;
class TunePlayer;

class SimSound : public QObject {
    Q_OBJECT
public:
    SimSound(SimRunner& runner, QObject* parent);

    TunePlayer& Player() { return *player_; }
    void SetEnabled(bool on);

private:
    void Follow();
    void Silence();

    SimRunner& runner_;
    TunePlayer* player_;
    bool enabled_ = true;
    std::optional<std::int64_t> heard_;  // when the PLAY being heard began, in simulated time
};

}  // namespace varnoki::gui
