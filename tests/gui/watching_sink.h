#pragma once

// A sound sink that plays nothing and shows what it was given: the tests listen through it, on a
// machine with or without a sound device.

#include <QIODevice>
#include <cstdint>
#include <vector>

#include "gui/sound/sound_sink.h"

namespace varnoki::gui::testing {

class WatchingSink : public SoundSink {
public:
    // Answers every start as a machine without a sound device does.
    bool noDevice = false;
    int starts = 0;

    void Start(QIODevice* source) override {
        ++starts;
        if (noDevice) {
            emit failed(Trouble::NoDevice);
            return;
        }
        source_ = source;
    }
    void Stop() override { source_ = nullptr; }

    bool Playing() const { return source_ != nullptr; }
    std::int64_t SamplesLeft() const { return source_ ? source_->bytesAvailable() / 2 : 0; }
    // What the device would play next.
    std::vector<std::int16_t> Take(std::int64_t count) {
        std::vector<std::int16_t> samples(static_cast<std::size_t>(count));
        samples.resize(static_cast<std::size_t>(source_->read(reinterpret_cast<char*>(samples.data()), count * 2) / 2));
        return samples;
    }
    // The device has played all there was.
    void Drain() {
        source_ = nullptr;
        emit drained();
    }

private:
    QIODevice* source_ = nullptr;
};

}  // namespace varnoki::gui::testing
