#include "gui/widgets/pitch_digit.h"

#include <QPainter>

#include "draw/fonts.h"

namespace varnoki::gui {
namespace {

constexpr int kDigitPixels = 16;
constexpr qreal kDotRadius = 1.5;
constexpr qreal kDotGap = 3.0;      // between the digit and its nearest dot
constexpr qreal kDotSpacing = 4.0;  // between the centres of two stacked dots

}  // namespace

PitchDigit::PitchDigit(int digit, Octave octave, QWidget* parent) : QWidget(parent), digit_(digit), octave_(octave) {
    setFont(draw::MingFont(kDigitPixels));
}

int PitchDigit::Dots() const {
    switch (octave_) {
        case Octave::Low:
            return -1;
        case Octave::Middle:
            return 0;
        case Octave::High:
            return 1;
        case Octave::Top:
            return 2;
    }
    return 0;
}

void PitchDigit::paintEvent(QPaintEvent*) {
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setFont(font());
    const QColor ink = palette().color(QPalette::WindowText);
    painter.setPen(ink);
    const QString text = QString::number(digit_);
    // Centre the glyph's own ink, not its line box, so the dots sit at the same distance above and below.
    const QRectF ink_box = QFontMetricsF(font()).tightBoundingRect(text);
    const QPointF origin((width() - ink_box.width()) / 2 - ink_box.left(),
                         (height() - ink_box.height()) / 2 - ink_box.top());
    painter.drawText(origin, text);
    const QRectF glyph = ink_box.translated(origin);

    painter.setPen(Qt::NoPen);
    painter.setBrush(ink);
    const qreal x = glyph.center().x();
    const int dots = Dots();
    for (int i = 0; i < std::abs(dots); ++i) {
        const qreal y = dots > 0 ? glyph.top() - kDotGap - kDotRadius - i * kDotSpacing
                                 : glyph.bottom() + kDotGap + kDotRadius + i * kDotSpacing;
        painter.drawEllipse(QPointF(x, y), kDotRadius, kDotRadius);
    }
}

}  // namespace varnoki::gui
