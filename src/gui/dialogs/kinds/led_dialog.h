#pragma once

#include <array>

#include "gui/dialogs/parameter_dialog.h"

namespace varnoki::gui {

inline constexpr char kLedDialogName[] = "LedDialog";  // FormLED
inline constexpr char kPb0Label[] = "Pb0Label";        // Label1
inline constexpr char kPb1Label[] = "Pb1Label";        // Label2
inline constexpr char kPb2Label[] = "Pb2Label";        // Label3
inline constexpr char kPb0Lamp[] = "Pb0Lamp";          // JvLED1
inline constexpr char kPb1Lamp[] = "Pb1Lamp";          // JvLED2
inline constexpr char kPb2Lamp[] = "Pb2Lamp";          // JvLED3

class Lamp;

// LED block: three lamps PB1, PB0, PB2; a click on a lamp or on its label toggles it. In the record
// a set bit means the lamp is dark.
class LedDialog : public ParameterDialog {
    Q_OBJECT
public:
    LedDialog(Prompts& prompts, QWidget* parent);

    // Bit i (0..2) of `value` darkens lamp PBi; higher bits are ignored.
    void SetLedBits(int value);
    // 0..7: bit i set when PBi is dark.
    int GetLedBits() const;

    void LoadCustom(std::string_view field, const chart::FieldValue& value) override;
    chart::FieldValue TakeCustom(std::string_view field) override;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void Toggle(int bit);

    std::array<Lamp*, 3> lamps_{};  // by bit: PB0, PB1, PB2
};

}  // namespace varnoki::gui
