#include "gui/sound/device_sink.h"

#include <QAudioFormat>
#include <QAudioSink>
#include <QMediaDevices>
#include <QTimer>
#include <utility>

#include "core/sim/tune_sound.h"

namespace varnoki::gui {
namespace {

// Short enough that stopping is heard at once and the sound keeps in step with the simulated robot;
// long enough for the slices the simulator runs between frames.
constexpr int kBufferMillis = 100;

// While one lives, Qt's warnings from this thread go unprinted. Without a sound service the
// system's libraries say so on the terminal, in English, at the first look for a device; the
// program says it once itself, on its status line, in the pupil's words.
class QuietQtWarnings {
public:
    QuietQtWarnings() {
        forward = qInstallMessageHandler(&Drop);
        quiet = true;
    }
    ~QuietQtWarnings() {
        quiet = false;
        qInstallMessageHandler(forward);
    }
    QuietQtWarnings(const QuietQtWarnings&) = delete;
    QuietQtWarnings& operator=(const QuietQtWarnings&) = delete;

private:
    static void Drop(QtMsgType type, const QMessageLogContext& context, const QString& message) {
        if (quiet && (type == QtWarningMsg || type == QtCriticalMsg)) return;
        forward(type, context, message);
    }
    static inline thread_local bool quiet = false;
    static inline QtMessageHandler forward = nullptr;
};

}  // namespace

DeviceSink::~DeviceSink() { Stop(); }

void DeviceSink::Start(QIODevice* source) {
    Stop();
    QAudioFormat format;
    format.setSampleRate(sim::kSampleRate);
    format.setChannelCount(1);
    format.setSampleFormat(QAudioFormat::Int16);
    QAudioDevice device;
    {
        const QuietQtWarnings quiet;
        device = QMediaDevices::defaultAudioOutput();
    }
    if (device.isNull() || !device.isFormatSupported(format)) {
        emit failed(Trouble::NoDevice);
        return;
    }
    sink_ = new QAudioSink(device, format, this);
    sink_->setBufferSize(sim::kSampleRate * 2 * kBufferMillis / 1000);
    connect(sink_, &QAudioSink::stateChanged, this, &DeviceSink::Changed);
    {
        const QuietQtWarnings quiet;
        sink_->start(source);
    }
    if (sink_ && sink_->error() != QAudio::NoError) {
        Stop();
        emit failed(Trouble::DeviceFailed);
    }
}

void DeviceSink::Stop() {
    QAudioSink* sink = std::exchange(sink_, nullptr);
    if (!sink) return;
    sink->disconnect(this);
    sink->stop();
    // Not deleted here: Stop may be called from the sink's own signal.
    sink->deleteLater();
}

void DeviceSink::Changed() {
    if (!sink_) return;
    if (sink_->state() == QAudio::IdleState) {
        // The source is read to its end; what the device holds still plays for up to a buffer's
        // length, and stopping now would cut the last note short.
        const qint64 heldMillis = sink_->bufferSize() * 1000 / (2 * sim::kSampleRate);
        QAudioSink* ending = sink_;
        QTimer::singleShot(heldMillis, ending, [this, ending] {
            if (sink_ != ending) return;  // stopped or started anew meanwhile
            Stop();
            emit drained();
        });
    } else if (sink_->state() == QAudio::StoppedState && sink_->error() != QAudio::NoError) {
        Stop();
        emit failed(Trouble::DeviceFailed);
    }
}

}  // namespace varnoki::gui
