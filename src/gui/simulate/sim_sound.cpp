/*
 * Follows the runner's signals: each `changed` while the run is on the clock hands a newly begun
 * PLAY to the player, from the point simulated time has reached, and each `held` silences it.
 */
#include "gui/simulate/sim_sound.h"

#include "gui/simulate/sim_runner.h"
#include "gui/sound/tune_player.h"

namespace varnoki::gui {

SimSound::SimSound(SimRunner& runner, QObject* parent)
    : QObject(parent), runner_(runner), player_(new TunePlayer(this)) {
    connect(&runner_, &SimRunner::changed, this, &SimSound::Follow);
    connect(&runner_, &SimRunner::held, this, &SimSound::Silence);
}

void SimSound::SetEnabled(bool on) {
    enabled_ = on;
    if (!on) Silence();
}

void SimSound::Follow() {
    if (!runner_.Running()) return;
    if (!enabled_ || runner_.Speed() != 1) {
        Silence();
        return;
    }
    const sim::RobotState& state = runner_.Run()->State();
    // Nothing is played while noteIndex is negative, and a PLAY whose tuneStart equals heard_ is
    // already playing, so it is not restarted on every slice.
    if (state.noteIndex < 0 || heard_ == state.tuneStart) return;
    heard_ = state.tuneStart;
    // The slice that began the PLAY ran on a little past its start.
    player_->Play(state.tune, state.timeMicros - state.tuneStart);
}

void SimSound::Silence() {
    heard_.reset();
    player_->Stop();
}

}  // namespace varnoki::gui
