#include "draw/parameter_strip.h"

#include <QFontMetrics>
#include <QPainter>

#include "draw/fonts.h"

namespace varnoki::draw {
namespace {

constexpr int kParameterPixels = 12;
// Pale yellow reads on the blocks' teal and stays apart from the white caption.
const QColor kParameterColour(255, 255, 160);

}  // namespace

QFont ParameterFont() { return MingFont(kParameterPixels, true); }

// As tall as the face, like the caption's lines, so a 32-pixel block keeps a whole caption line.
int ParameterHeight() { return kParameterPixels + 1; }

void PaintParameter(QPainter& painter, QRect strip, const QString& text) {
    painter.save();
    const QFont font = ParameterFont();
    painter.setFont(font);
    painter.setPen(kParameterColour);
    const QString shown = QFontMetrics(font).elidedText(text, Qt::ElideRight, strip.width());
    painter.drawText(strip, Qt::AlignHCenter | Qt::AlignVCenter | Qt::TextSingleLine, shown);
    painter.restore();
}

}  // namespace varnoki::draw
