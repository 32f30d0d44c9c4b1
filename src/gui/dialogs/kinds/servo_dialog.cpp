#include "gui/dialogs/kinds/servo_dialog.h"

#include <QLabel>
#include <QScrollBar>

namespace varnoki::gui {
namespace {

using enum ControlKind;

constexpr int kValueWidth = 24;  // room for "18"

constexpr ControlRow kServo[] = {
    {"LabelName1", Label, 20, 8, 0, 0, "#1"},
    {"LabelName2", Label, 76, 8, 0, 0, "#2"},
    {"LabelName3", Label, 132, 8, 0, 0, "#3"},
    {"LabelName4", Label, 188, 8, 0, 0, "#4"},
    {"LabelName5", Label, 244, 8, 0, 0, "#5"},
    {"ScrollBar1", ScrollBar, 16, 32, 16, 134, nullptr, nullptr, 0, 18},
    {"ScrollBar2", ScrollBar, 72, 32, 16, 134, nullptr, nullptr, 0, 18},
    {"ScrollBar3", ScrollBar, 128, 32, 16, 134, nullptr, nullptr, 0, 18},
    {"ScrollBar4", ScrollBar, 184, 32, 16, 134, nullptr, nullptr, 0, 18},
    {"ScrollBar5", ScrollBar, 240, 32, 16, 134, nullptr, nullptr, 0, 18},
    {"LabelVal1", Label, 20, 176, kValueWidth, 0, "9"},
    {"LabelVal2", Label, 76, 176, kValueWidth, 0, "9"},
    {"LabelVal3", Label, 132, 176, kValueWidth, 0, "9"},
    {"LabelVal4", Label, 188, 176, kValueWidth, 0, "9"},
    {"LabelVal5", Label, 244, 176, kValueWidth, 0, "9"},
    {"LabelSpeed", Label, 280, 71, 0, 0, "速度"},
    {"ScrollBarSpeed", ScrollBar, 288, 96, 16, 70, nullptr, nullptr, 1, 5},
    {"LabelSlow", Label, 312, 96, 0, 0, "慢"},
    {"LabelFast", Label, 312, 149, 0, 0, "快"},
    {"LabelSpdVal", Label, 292, 176, kValueWidth, 0, "1"},
};

constexpr char kTag[] = "tag";

// The table makes horizontal bars; these stand, with their minimum at the top.
QScrollBar* StandUp(QScrollBar* bar, int position, int largeStep) {
    bar->setOrientation(Qt::Vertical);
    bar->setPageStep(largeStep);
    // No edit stands beside these bars, so the keyboard must reach the bars themselves.
    bar->setFocusPolicy(Qt::StrongFocus);
    bar->setValue(position);
    return bar;
}

}  // namespace

ServoDialog::ServoDialog(Prompts& prompts, QWidget* parent)
    : ParameterDialog("FormServo", "舵機", {367, 256, 350, 209}, kServo, prompts, parent),
      speed_(&Require<QScrollBar>("ScrollBarSpeed")),
      speedValue_(&Require<QLabel>("LabelSpdVal")) {
    for (int channel = 1; channel <= kChannels; ++channel) {
        values_[channel - 1] = &Require<QLabel>(qPrintable(QStringLiteral("LabelVal%1").arg(channel)));
        QScrollBar* bar = StandUp(&Require<QScrollBar>(qPrintable(QStringLiteral("ScrollBar%1").arg(channel))), 9, 5);
        bar->setProperty(kTag, channel);
        connect(bar, &QScrollBar::valueChanged, this, [this, bar] { ScrollBarSChange(bar); });
    }
    StandUp(speed_, 1, 3);
    connect(speed_, &QScrollBar::valueChanged, this, &ServoDialog::ScrollBarSpeedChange);
}

void ServoDialog::ScrollBarSChange(QScrollBar* bar) {
    values_[bar->property(kTag).toInt() - 1]->setText(QString::number(bar->value()));
}

void ServoDialog::ScrollBarSpeedChange() { speedValue_->setText(QString::number(speed_->value())); }

}  // namespace varnoki::gui
