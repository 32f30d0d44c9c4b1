/*
 * Paints a copy of the last robot state in fixed rows: lamps, a row of eight pins for each port,
 * the servo dials, then two lines of text for voice, key and tune. Every position comes from the
 * constants below, so PinRect serves both the drawing and the test of a click. sizeHint is also
 * the minimum size. A press checks every pin rectangle and emits inputPinClicked for the one under
 * the pointer, without looking at the state.
 */
#include "gui/simulate/outputs_view.h"

#include <QMouseEvent>
#include <QPainter>
#include <cmath>
#include <numbers>

#include "gui/simulate/simulator_window_names.h"

namespace varnoki::gui {
namespace {

constexpr int kRow = 22;
constexpr int kPinsLeft = 60;
constexpr int kPinStep = 20;
constexpr int kLampsTop = 4;
constexpr int kPortsTop = kLampsTop + kRow + 4;
// Room for four port rows: 30 + 4×22 + 6 puts the servos at 124 and, with the dial and a gap, the
// text at 178.
constexpr int kServosTop = kPortsTop + 4 * kRow + 6;
constexpr int kDial = 34;
constexpr int kTextTop = kServosTop + kDial + 20;

const QColor kLit(0x00, 0xFF, 0x00);
const QColor kDark(0x00, 0x80, 0x80);
const char* const kNoteNames[] = {"1", "2", "3", "4", "5", "6", "7"};

// "5" for the middle 5, "5." with a dot below for the low one, "5'" above for the high ones.
QString NoteText(const sim::Note& note) {
    // A pitch of 0 or less is shown as 0.
    if (note.pitch <= 0) return QStringLiteral("0");
    const int step = note.pitch - 1;
    QString text = QString::fromLatin1(kNoteNames[step % 7]);
    const int octave = step / 7;
    // Pitches 1 to 7 are octave 0 and get the combining dot below, 8 to 14 none, 15 and up one
    // combining dot above for each octave past 1. Pitch 10 gives step 9, name "3", octave 1: plain
    // "3".
    if (octave == 0) text += QChar(0x0323);                       // a dot below
    if (octave >= 2) text += QString(octave - 1, QChar(0x0307));  // dots above
    return text;
}

}  // namespace

OutputsView::OutputsView(QWidget* parent) : QWidget(parent) {
    setObjectName(QLatin1String(kOutputsView));
    setMinimumSize(sizeHint());
}

// 60 + 8×20 + 10 = 230 wide and 178 + 2×22 = 222 high.
QSize OutputsView::sizeHint() const { return {kPinsLeft + 8 * kPinStep + 10, kTextTop + 2 * kRow}; }

void OutputsView::Show(const sim::RobotState& state) {
    state_ = state;
    update();
}

QRect OutputsView::PinRect(int port, int bit) const {
    // bit 7 on the left, as the dialogs list the bits from the top down and a byte is written.
    return QRect(kPinsLeft + (7 - bit) * kPinStep, kPortsTop + port * kRow + 3, 15, 15);
}

void OutputsView::mousePressEvent(QMouseEvent* event) {
    for (int port = 0; port < sim::kPortCount; ++port)
        for (int bit = 0; bit < 8; ++bit)
            if (PinRect(port, bit).contains(event->position().toPoint())) emit inputPinClicked(port, bit);
}

void OutputsView::paintEvent(QPaintEvent*) {
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    const QColor text = palette().color(QPalette::WindowText);

    painter.setPen(text);
    painter.drawText(QRect(0, kLampsTop, kPinsLeft, kRow), Qt::AlignVCenter, QStringLiteral("燈"));
    for (int bit = 0; bit < 3; ++bit) {
        // The lamps stand 56 px apart, each label right of its circle.
        const int left = kPinsLeft + bit * 56;
        painter.setPen(Qt::black);
        // A set bit paints the dark colour and a clear bit the lit one, so a lamp shows lit while
        // its bit is 0.
        painter.setBrush((state_.led >> bit) & 1 ? kDark : kLit);
        painter.drawEllipse(QRect(left, kLampsTop + 2, 17, 17));
        painter.setPen(text);
        painter.drawText(QRect(left + 20, kLampsTop, 36, kRow), Qt::AlignVCenter, QStringLiteral("PB%1").arg(bit));
    }

    for (int port = 0; port < sim::kPortCount; ++port) {
        const auto p = static_cast<std::size_t>(port);
        painter.setPen(text);
        painter.drawText(QRect(0, kPortsTop + port * kRow, kPinsLeft, kRow), Qt::AlignVCenter,
                         QStringLiteral("端口 %1").arg(QChar('A' + port)));
        // ddr says which pins are outputs (bit set); PinLevels gives the level on each pin.
        const std::uint8_t levels = state_.PinLevels(port);
        for (int bit = 0; bit < 8; ++bit) {
            const bool output = (state_.ddr[p] >> bit) & 1;
            const bool high = (levels >> bit) & 1;
            // Outputs are filled squares of their level; inputs round, to be clicked.
            painter.setPen(QPen(Qt::black, 1));
            // Red for a high output, green for a high input, white for any low pin.
            painter.setBrush(high ? (output ? QColor(0xE0, 0x30, 0x30) : QColor(0x30, 0xB0, 0x30)) : QColor(Qt::white));
            const QRect r = PinRect(port, bit);
            if (output)
                painter.drawRect(r);
            else
                painter.drawEllipse(r);
        }
    }

    for (int i = 0; i < sim::kServoCount; ++i) {
        const QRect dial(kPinsLeft + i * (kDial + 6), kServosTop, kDial, kDial);
        painter.setPen(QPen(text, 1));
        painter.setBrush(palette().color(QPalette::Base));
        // Angles are in sixteenths of a degree, so 0 to 180×16 is the upper half circle.
        painter.drawPie(dial, 0, 180 * 16);
        // 0 points left, 18 right: ten degrees a step.
        const double angle = (180.0 - state_.servo[static_cast<std::size_t>(i)] * 10.0) * std::numbers::pi / 180;
        // QRect::center rounds to a whole pixel, and the half pixel moves the pivot to the middle
        // of the 34 px dial.
        const QPointF centre(dial.center().x() + 0.5, dial.center().y() + 0.5);
        painter.setPen(QPen(QColor(0xC0, 0x20, 0x20), 2));
        painter.drawLine(centre, centre + QPointF(std::cos(angle), -std::sin(angle)) * (kDial / 2 - 2));
        painter.setPen(text);
        painter.drawText(QRect(dial.left(), kServosTop + kDial / 2 + 2, kDial, 16), Qt::AlignCenter,
                         QStringLiteral("%1").arg(state_.servo[static_cast<std::size_t>(i)]));
    }
    // The servo speed goes in the label column beside the dials.
    painter.drawText(QRect(0, kServosTop, kPinsLeft, kDial / 2), Qt::AlignVCenter,
                     QStringLiteral("舵機 %1").arg(state_.servoSpeed));

    painter.drawText(QRect(0, kTextTop, width(), kRow), Qt::AlignVCenter,
                     QStringLiteral("語音：%1    音域：%2")
                         .arg(state_.voice < 0 ? QStringLiteral("—") : QString::number(state_.voice))
                         .arg(state_.key));
    QStringList notes;
    for (std::size_t i = 0; i < state_.tune.size(); ++i) {
        const QString note = NoteText(state_.tune[i]);
        // The note at noteIndex is bracketed: "1 2 [3] 4".
        notes << (static_cast<int>(i) == state_.noteIndex ? QStringLiteral("[%1]").arg(note) : note);
    }
    painter.drawText(QRect(0, kTextTop + kRow, width(), kRow), Qt::AlignVCenter,
                     QStringLiteral("音樂：") + (notes.isEmpty() ? QStringLiteral("—") : notes.join(u' ')));
}

}  // namespace varnoki::gui
