#pragma once

#include <QObject>

class QPlainTextEdit;

namespace varnoki::gui {

// The text pane's type size in the chart's zoom steps (50 % to 200 %), for a classroom projector:
// Ctrl and the wheel over the pane, or the zoom commands while it has the focus.
class TextZoom : public QObject {
    Q_OBJECT
public:
    TextZoom(QPlainTextEdit& memo, int pixelSize);

    int Zoom() const { return zoom_; }
    void SetZoom(int percent);
    void ZoomBy(int steps);

    bool eventFilter(QObject* watched, QEvent* event) override;

signals:
    void zoomChanged(int percent);

private:
    QPlainTextEdit& memo_;
    // Kept apart from the pane: the viewport still sends events to this filter while the pane is
    // being destroyed, when the pane can no longer be asked for its viewport.
    QObject* viewport_;
    int pixelSize_;
    int zoom_ = 100;
    int wheel_ = 0;  // turns short of a whole notch
};

}  // namespace varnoki::gui
