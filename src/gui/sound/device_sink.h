#pragma once

#include "gui/sound/sound_sink.h"

class QAudioSink;

namespace varnoki::gui {

// The computer's default sound device, through Qt Multimedia. It is looked for at every start, so a
// device plugged in later is found.
class DeviceSink : public SoundSink {
    Q_OBJECT
public:
    using SoundSink::SoundSink;
    ~DeviceSink() override;

    void Start(QIODevice* source) override;
    void Stop() override;

private:
    void Changed();

    QAudioSink* sink_ = nullptr;
};

}  // namespace varnoki::gui
