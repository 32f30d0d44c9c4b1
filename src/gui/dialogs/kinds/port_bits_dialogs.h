#pragma once

#include "gui/dialogs/parameter_dialog.h"

class QTreeWidget;
class QTreeWidgetItem;

namespace varnoki::gui {

inline constexpr char kPortDirectionDialogName[] = "PortDirectionDialog";  // FormPORTDDR
inline constexpr char kPortOutputDialogName[] = "PortOutputDialog";        // FormPORTOUT
inline constexpr char kBitsPortLabel[] = "BitsPortLabel";                  // Label1
inline constexpr char kBitsPortList[] = "BitsPortList";                    // ComboBox1
inline constexpr char kBitList[] = "BitList";                              // ListView1

// The port direction and port output dialogs: a port list and eight check-box rows bit0..bit7 whose
// value and description follow the check box.
class PortBitsDialog : public ParameterDialog {
    Q_OBJECT
public:
    // What a row shows when its box is clear and when it is set (UTF-8).
    struct RowTexts {
        const char* clearDescription;
        const char* setDescription;
    };

    // Row i's box := bit i of `value`; higher bits are ignored.
    void SetBitChecks(int value);
    // 0..255: bit i set when row i's box is.
    int GetBitChecks() const;

    void LoadCustom(std::string_view field, const chart::FieldValue& value) override;
    chart::FieldValue TakeCustom(std::string_view field) override;

protected:
    PortBitsDialog(const char* name, const char* caption, std::span<const ControlRow> controls, RowTexts texts,
                   Prompts& prompts, QWidget* parent);

private:
    // Shows the row's value and description as its box says.
    void BitRowChanged(QTreeWidgetItem* row);

    RowTexts texts_;
    QTreeWidget* list_;
};

// Port direction: DDRA..DDRD, each bit input or output.
class PortDirectionDialog : public PortBitsDialog {
    Q_OBJECT
public:
    PortDirectionDialog(Prompts& prompts, QWidget* parent);
};

// Port output: PORTA..PORTD, each bit low or high.
class PortOutputDialog : public PortBitsDialog {
    Q_OBJECT
public:
    PortOutputDialog(Prompts& prompts, QWidget* parent);
};

}  // namespace varnoki::gui
