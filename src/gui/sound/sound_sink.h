#pragma once

// Where the samples of a tune go to be heard: 16-bit mono at sim::kSampleRate, pulled from a source
// as they play. The program plays through the computer's sound device; a test plugs in a sink it can
// watch, so that nothing there depends on the machine having one.

#include <QObject>

class QIODevice;

namespace varnoki::gui {

class SoundSink : public QObject {
    Q_OBJECT
public:
    enum class Trouble { NoDevice, DeviceFailed };

    using QObject::QObject;

    // Plays `source` (which stays the caller's until Stop or drained) in place of whatever played.
    virtual void Start(QIODevice* source) = 0;
    // Silent at once; no signal follows.
    virtual void Stop() = 0;

signals:
    // All that the source gave has been played.
    void drained();
    // Nothing plays: there is no sound device, or it failed.
    void failed(Trouble trouble);
};

}  // namespace varnoki::gui
