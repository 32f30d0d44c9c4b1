#pragma once

#include <QIODevice>
#include <cstdint>
#include <vector>

#include "core/sim/robot_state.h"

namespace varnoki::gui {

// A tune's samples to read, rendered as they are read: a long tune starts at once and never lies
// whole in memory. Open for reading from the start; read whole samples (an even number of bytes).
class TuneStream : public QIODevice {
    Q_OBJECT
public:
    // From `fromMicros` after the tune's start.
    TuneStream(std::vector<sim::Note> notes, std::int64_t fromMicros, QObject* parent = nullptr);

    bool isSequential() const override { return true; }
    qint64 bytesAvailable() const override;

protected:
    qint64 readData(char* data, qint64 maxSize) override;
    qint64 writeData(const char* data, qint64 maxSize) override;

private:
    std::vector<sim::Note> notes_;
    std::int64_t next_;  // sample
    std::int64_t end_;
};

}  // namespace varnoki::gui
