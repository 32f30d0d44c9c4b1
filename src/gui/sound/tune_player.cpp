#include "gui/sound/tune_player.h"

#include <utility>

#include "core/sim/tune_sound.h"
#include "gui/sound/device_sink.h"
#include "gui/sound/tune_stream.h"

namespace varnoki::gui {

TunePlayer::TunePlayer(QObject* parent) : QObject(parent) {}

// Silent before the stream goes, and without a word to whoever listens: they may be going too.
TunePlayer::~TunePlayer() {
    if (stream_) sink_->Stop();
}

void TunePlayer::SetSink(SoundSink* sink) {
    Stop();
    delete sink_;
    sink_ = sink;
    sink_->setParent(this);
    connect(sink_, &SoundSink::drained, this, &TunePlayer::Drop);
    connect(sink_, &SoundSink::failed, this, &TunePlayer::Failed);
}

void TunePlayer::Play(std::vector<sim::Note> notes, std::int64_t fromMicros) {
    Stop();
    if (sim::SampleAt(fromMicros) >= sim::TuneSamples(notes)) return;
    if (!sink_) SetSink(new DeviceSink);
    stream_ = new TuneStream(std::move(notes), fromMicros, this);
    emit playingChanged(true);
    sink_->Start(stream_);
}

void TunePlayer::Stop() {
    if (!stream_) return;
    sink_->Stop();
    Drop();
}

void TunePlayer::Drop() {
    if (!stream_) return;
    // The sink may still be inside a call that reads it.
    stream_->deleteLater();
    stream_ = nullptr;
    emit playingChanged(false);
}

void TunePlayer::Failed(SoundSink::Trouble trouble) {
    Drop();
    if (std::exchange(told_, true)) return;
    emit unavailable(trouble == SoundSink::Trouble::NoDevice ? QStringLiteral("沒有找到音頻設備，聽不到音樂。")
                                                             : QStringLiteral("音頻設備出錯，聽不到音樂。"));
}

}  // namespace varnoki::gui
