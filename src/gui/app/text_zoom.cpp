/*
 * Scales the text pane's font by a zoom percent snapped by SteppedZoom, and turns Ctrl+wheel over
 * the pane's viewport into zoom steps.
 */
#include "gui/app/text_zoom.h"

#include <QPlainTextEdit>
#include <QWheelEvent>
#include <cmath>

#include "draw/fonts.h"
#include "gui/chart/zoom_steps.h"

namespace varnoki::gui {

TextZoom::TextZoom(QPlainTextEdit& memo, int pixelSize)
    : QObject(&memo), memo_(memo), viewport_(memo.viewport()), pixelSize_(pixelSize) {
    memo_.setFont(draw::MingFont(pixelSize_));
    viewport_->installEventFilter(this);
}

void TextZoom::SetZoom(int percent) {
    percent = SteppedZoom(percent, 0);
    if (percent == zoom_) return;
    zoom_ = percent;
    // Example: a base of 16 pixels at 150 % gives lround(24.0) = 24 pixels.
    memo_.setFont(draw::MingFont(static_cast<int>(std::lround(pixelSize_ * zoom_ / 100.0))));
    emit zoomChanged(zoom_);
}

void TextZoom::ZoomBy(int steps) { SetZoom(SteppedZoom(zoom_, steps)); }

bool TextZoom::eventFilter(QObject* watched, QEvent* event) {
    if (watched != viewport_ || event->type() != QEvent::Wheel) return false;
    auto* wheel = static_cast<QWheelEvent*>(event);
    if (!(wheel->modifiers() & Qt::ControlModifier)) return false;
    if (const int steps = TakeWheelNotches(wheel_, wheel->angleDelta().y())) ZoomBy(steps);
    // Every Ctrl+wheel event is consumed, even one short of a notch, so the pane does not scroll
    // while zooming.
    return true;
}

}  // namespace varnoki::gui
