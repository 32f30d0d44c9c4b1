/*
 * Draws a round lamp in one of two fixed colours with a pale highlight, and a dotted frame while
 * it has the focus. It turns a left-button press and release inside the widget, or a space press
 * that is not an auto-repeat, into clicked. Nothing here changes the lit state on a click: SetLit
 * alone stores it and repaints.
 */
#include "gui/widgets/lamp.h"

#include <QKeyEvent>
#include <QMouseEvent>
#include <QPainter>

namespace varnoki::gui {
namespace {

const QColor kLit(0x00, 0xFF, 0x00);
const QColor kDark(0x00, 0x80, 0x80);

}  // namespace

Lamp::Lamp(QWidget* parent) : QWidget(parent) {
    setCursor(Qt::PointingHandCursor);
    setFocusPolicy(Qt::StrongFocus);
}

void Lamp::SetLit(bool lit) {
    // An unchanged state returns early, so setting the same value never causes a repaint.
    if (lit_ == lit) return;
    lit_ = lit;
    update();
}

void Lamp::paintEvent(QPaintEvent*) {
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    // The one-pixel inset keeps the one-pixel outline from being clipped at the widget's edge.
    const QRectF bulb = QRectF(rect()).adjusted(1, 1, -1, -1);
    painter.setPen(QPen(palette().color(QPalette::Dark), 1));
    painter.setBrush(lit_ ? kLit : kDark);
    painter.drawEllipse(bulb);
    // A small highlight so the lamp reads as a glass bulb rather than a flat dot.
    painter.setPen(Qt::NoPen);
    // The highlight is more opaque when lit (150 of 255) than when dark (70), so it stays faint on
    // the dark colour.
    painter.setBrush(QColor(255, 255, 255, lit_ ? 150 : 70));
    painter.drawEllipse(QRectF(bulb.left() + bulb.width() * 0.25, bulb.top() + bulb.height() * 0.2, bulb.width() * 0.3,
                               bulb.height() * 0.25));
    if (hasFocus()) {
        // Antialiasing is turned off so the dotted one-pixel frame lands on whole pixels;
        // shrinking the rect by one on the right and bottom keeps the frame inside the widget.
        painter.setRenderHint(QPainter::Antialiasing, false);
        painter.setBrush(Qt::NoBrush);
        painter.setPen(QPen(palette().color(QPalette::Highlight), 1, Qt::DotLine));
        painter.drawRect(rect().adjusted(0, 0, -1, -1));
    }
}

void Lamp::keyPressEvent(QKeyEvent* event) {
    // Auto-repeat is ignored so that holding the space bar gives one click; every other key goes
    // to QWidget, which keeps focus keys working.
    if (event->key() == Qt::Key_Space && !event->isAutoRepeat()) {
        emit clicked();
        return;
    }
    QWidget::keyPressEvent(event);
}

// Only records whether the press used the left button; any other button clears the flag, so a
// later left release alone is no click.
void Lamp::mousePressEvent(QMouseEvent* event) { pressed_ = event->button() == Qt::LeftButton; }

void Lamp::mouseReleaseEvent(QMouseEvent* event) {
    // A click needs a left press on this widget and a left release still inside it, so dragging
    // out before releasing cancels it.
    const bool click = pressed_ && event->button() == Qt::LeftButton && rect().contains(event->position().toPoint());
    pressed_ = false;
    if (click) emit clicked();
}

}  // namespace varnoki::gui
