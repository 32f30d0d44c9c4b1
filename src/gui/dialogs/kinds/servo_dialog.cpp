/*
 * Builds the servo dialog: five channel bars over 0..18 and a speed bar over 1..5, turned
 * vertical, each with a label beneath showing its value. Each channel bar carries its channel
 * number in a tag property, so the single ChannelMoved slot knows which value label to update.
 */
#include "gui/dialogs/kinds/servo_dialog.h"

#include <QLabel>
#include <QScrollBar>

namespace varnoki::gui {
namespace {

using enum ControlKind;

constexpr int kValueWidth = 24;  // room for "18"

// The value labels start at 9 and 1 to match the positions the constructor gives the bars, since
// no slot fires for those first positions.
constexpr ControlRow kServoControls[] = {
    {kServoChannel1Name, Label, 20, 8, 0, 0, "#1"},
    {kServoChannel2Name, Label, 76, 8, 0, 0, "#2"},
    {kServoChannel3Name, Label, 132, 8, 0, 0, "#3"},
    {kServoChannel4Name, Label, 188, 8, 0, 0, "#4"},
    {kServoChannel5Name, Label, 244, 8, 0, 0, "#5"},
    {kServoChannel1Bar, ScrollBar, 16, 32, 16, 134, nullptr, nullptr, 0, 18},
    {kServoChannel2Bar, ScrollBar, 72, 32, 16, 134, nullptr, nullptr, 0, 18},
    {kServoChannel3Bar, ScrollBar, 128, 32, 16, 134, nullptr, nullptr, 0, 18},
    {kServoChannel4Bar, ScrollBar, 184, 32, 16, 134, nullptr, nullptr, 0, 18},
    {kServoChannel5Bar, ScrollBar, 240, 32, 16, 134, nullptr, nullptr, 0, 18},
    {kServoChannel1Value, Label, 20, 176, kValueWidth, 0, "9"},
    {kServoChannel2Value, Label, 76, 176, kValueWidth, 0, "9"},
    {kServoChannel3Value, Label, 132, 176, kValueWidth, 0, "9"},
    {kServoChannel4Value, Label, 188, 176, kValueWidth, 0, "9"},
    {kServoChannel5Value, Label, 244, 176, kValueWidth, 0, "9"},
    {kServoSpeedLabel, Label, 280, 71, 0, 0, "速度"},
    {kServoSpeedBar, ScrollBar, 288, 96, 16, 70, nullptr, nullptr, 1, 5},
    {kServoSlowLabel, Label, 312, 96, 0, 0, "慢"},
    {kServoFastLabel, Label, 312, 149, 0, 0, "快"},
    {kServoSpeedValue, Label, 292, 176, kValueWidth, 0, "1"},
};

// Dynamic property name holding a channel bar's 1-based channel number.
constexpr char kTag[] = "tag";

// The table makes horizontal bars; these stand, with their minimum at the top.
QScrollBar* StandUp(QScrollBar* bar, int position, int largeStep) {
    bar->setOrientation(Qt::Vertical);
    // One page step is 5 for a channel bar and 3 for the speed bar.
    bar->setPageStep(largeStep);
    // No edit stands beside these bars, so the keyboard must reach the bars themselves.
    bar->setFocusPolicy(Qt::StrongFocus);
    // Set before any connection exists, so the label keeps the table's initial text.
    bar->setValue(position);
    return bar;
}

}  // namespace

ServoDialog::ServoDialog(Prompts& prompts, QWidget* parent)
    : ParameterDialog(kServoDialogName, "舵機", {367, 256, 350, 209}, kServoControls, prompts, parent),
      speed_(&Require<QScrollBar>(kServoSpeedBar)),
      speedValue_(&Require<QLabel>(kServoSpeedValue)) {
    for (int channel = 1; channel <= kChannels; ++channel) {
        // kServoChannelValues, kServoChannelBars and values_ are all indexed by channel - 1.
        values_[channel - 1] = &Require<QLabel>(kServoChannelValues[channel - 1]);
        QScrollBar* bar = StandUp(&Require<QScrollBar>(kServoChannelBars[channel - 1]), 9, 5);
        bar->setProperty(kTag, channel);
        // Capturing bar tells the slot which bar moved without calling sender().
        connect(bar, &QScrollBar::valueChanged, this, [this, bar] { ChannelMoved(bar); });
    }
    // The speed bar starts at 1 with a page step of 3; its label already reads 1 from the table.
    StandUp(speed_, 1, 3);
    connect(speed_, &QScrollBar::valueChanged, this, &ServoDialog::SpeedMoved);
}

// The tag maps a bar to its label: channel 3 writes to values_[2], so moving that bar to 12 shows
// 12.
void ServoDialog::ChannelMoved(QScrollBar* bar) {
    values_[bar->property(kTag).toInt() - 1]->setText(QString::number(bar->value()));
}

// Mirrors the speed bar's current value, 1..5, in the label beneath it.
void ServoDialog::SpeedMoved() { speedValue_->setText(QString::number(speed_->value())); }

}  // namespace varnoki::gui
