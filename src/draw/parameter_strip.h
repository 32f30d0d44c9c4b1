#pragma once

// A block's parameter drawn in a smaller face along the bottom of the block, under its caption.

#include <QFont>
#include <QRect>
#include <QString>

class QPainter;

namespace varnoki::draw {

QFont ParameterFont();
// The strip at the bottom of `box` that the parameter takes; the caption keeps the rest.
int ParameterHeight();
// Draws `text` centred in `strip`, shortened with "…" when it is wider.
void PaintParameter(QPainter& painter, QRect strip, const QString& text);

}  // namespace varnoki::draw
