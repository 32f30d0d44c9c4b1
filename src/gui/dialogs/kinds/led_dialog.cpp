/*
 * Builds the LED dialog: three labels come from the table, and three lamps are made by hand, each
 * tied to one bit of the record's led field. Clicking a lamp or the label above it toggles that
 * lamp. Loading and taking go through LoadCustom and TakeCustom, which convert between the lamps
 * and an int whose set bits mark unlit lamps.
 */
#include "gui/dialogs/kinds/led_dialog.h"

#include <QLabel>
#include <QMouseEvent>

#include "gui/dialogs/tab_order.h"
#include "gui/widgets/lamp.h"

namespace varnoki::gui {
namespace {

using enum ControlKind;

constexpr ControlRow kLedControls[] = {
    {kPb1Label, Label, 32, 29, 0, 0, "PB1"},
    {kPb0Label, Label, 82, 29, 0, 0, "PB0"},
    {kPb2Label, Label, 132, 29, 0, 0, "PB2"},
};

// Ties a lamp's screen place and its label to the bit it shows.
struct LampPlace {
    const char* name;
    const char* label;
    int left;
    int bit;
};

// On screen from left to right, as the labels above them.
constexpr LampPlace kLamps[] = {
    {kPb1Lamp, kPb1Label, 34, 1}, {kPb0Lamp, kPb0Label, 84, 0}, {kPb2Lamp, kPb2Label, 134, 2}};
constexpr int kLampTop = 50;
constexpr int kLampSize = 17;
constexpr char kBitProperty[] = "ledBit";

}  // namespace

LedDialog::LedDialog(Prompts& prompts, QWidget* parent)
    : ParameterDialog(kLedDialogName, "發光二極管", {313, 151, 297, 105}, kLedControls, prompts, parent) {
    for (const LampPlace& place : kLamps) {
        // The lamps share the panel with the table's controls.
        auto* lamp = new Lamp(Panel());
        lamp->setObjectName(QLatin1String(place.name));
        lamp->setGeometry(place.left, kLampTop, kLampSize, kLampSize);
        // Indexed by bit, not by screen place, so lamps_[0] is PB0, the middle lamp.
        lamps_[place.bit] = lamp;
        // The bit is captured by value; place itself does not outlive the loop.
        connect(lamp, &Lamp::clicked, this, [this, bit = place.bit] { Toggle(bit); });
        QLabel& label = Require<QLabel>(place.label);
        // The label carries its bit so eventFilter can toggle the right lamp.
        label.setProperty(kBitProperty, place.bit);
        label.setCursor(Qt::PointingHandCursor);
        label.installEventFilter(this);
    }
    // The lamps are made outside the table, so their tab order, left to right and then the
    // buttons, is set explicitly.
    OrderTabs(*this,
              {kPb1Lamp, kPb0Lamp, kPb2Lamp, kParameterOkButton, kParameterCancelButton, kParameterDeleteButton});
    // 7 sets all three bits, so every lamp starts unlit.
    SetLedBits(7);
}

void LedDialog::SetLedBits(int value) {
    // A set bit means unlit: 5 (binary 101) leaves PB1 lit and PB0 and PB2 unlit.
    for (int bit = 0; bit < 3; ++bit) lamps_[bit]->SetLit((value & (1 << bit)) == 0);
}

int LedDialog::GetLedBits() const {
    int value = 0;
    // The inverse of SetLedBits: each unlit lamp sets its bit, so all three unlit gives 7.
    for (int bit = 0; bit < 3; ++bit)
        if (!lamps_[bit]->IsLit()) value |= 1 << bit;
    return value;
}

// The field name is ignored because the led field is the only custom binding; std::get throws when
// the value holds no int.
void LedDialog::LoadCustom(std::string_view, const chart::FieldValue& value) { SetLedBits(std::get<int>(value)); }

chart::FieldValue LedDialog::TakeCustom(std::string_view) { return GetLedBits(); }

void LedDialog::Toggle(int bit) { lamps_[bit]->SetLit(!lamps_[bit]->IsLit()); }

bool LedDialog::eventFilter(QObject* watched, QEvent* event) {
    // The labels above the lamps toggle them too: a press and a release on the same label.
    if (event->type() == QEvent::MouseButtonRelease) {
        auto* label = qobject_cast<QLabel*>(watched);
        const auto* mouse = static_cast<QMouseEvent*>(event);
        if (label && mouse->button() == Qt::LeftButton && label->rect().contains(mouse->position().toPoint())) {
            Toggle(label->property(kBitProperty).toInt());
            // Returning true consumes the release once it has toggled the lamp.
            return true;
        }
    }
    // Every other event goes to the base filter.
    return ParameterDialog::eventFilter(watched, event);
}

}  // namespace varnoki::gui
