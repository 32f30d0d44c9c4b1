#include "gui/sound/tune_stream.h"

#include <algorithm>
#include <cstring>

#include "core/sim/tune_sound.h"

namespace varnoki::gui {

TuneStream::TuneStream(std::vector<sim::Note> notes, std::int64_t fromMicros, QObject* parent)
    : QIODevice(parent), notes_(std::move(notes)), end_(sim::TuneSamples(notes_)) {
    next_ = std::clamp<std::int64_t>(sim::SampleAt(std::max<std::int64_t>(0, fromMicros)), 0, end_);
    // Unbuffered: what a reader asks for is rendered, not read ahead in large blocks.
    open(QIODevice::ReadOnly | QIODevice::Unbuffered);
}

qint64 TuneStream::bytesAvailable() const { return (end_ - next_) * 2 + QIODevice::bytesAvailable(); }

qint64 TuneStream::readData(char* data, qint64 maxSize) {
    const std::int64_t count = std::min<std::int64_t>(maxSize / 2, end_ - next_);
    if (count <= 0) return 0;
    // `data` need not be aligned for samples.
    std::vector<std::int16_t> samples(static_cast<std::size_t>(count));
    sim::RenderTunePart(notes_, next_, samples);
    std::memcpy(data, samples.data(), samples.size() * 2);
    next_ += count;
    return count * 2;
}

qint64 TuneStream::writeData(const char*, qint64) { return -1; }

}  // namespace varnoki::gui
