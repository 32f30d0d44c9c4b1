/*
 * Builds the port direction and port output dialogs: a port list from the control table plus an
 * eight-row tree of check boxes, one row per bit. Each row's value and description columns follow
 * its box through BitRowChanged. That runs once per row at build time and again on every
 * itemChanged. Records store all eight checks as one integer, bit i for row i, through LoadCustom
 * and TakeCustom.
 */
#include "gui/dialogs/kinds/port_bits_dialogs.h"

#include <QHeaderView>
#include <QTreeWidget>

#include "draw/fonts.h"
#include "gui/dialogs/tab_order.h"

namespace varnoki::gui {
namespace {

using enum ControlKind;

constexpr ControlRow kPortDirectionControls[] = {
    {kBitsPortLabel, Label, 8, 13, 0, 0, "IO端口: "},
    {kBitsPortList, List, 74, 10, 70, 0, nullptr, "DDRA|DDRB|DDRC|DDRD"},
};

constexpr ControlRow kPortOutputControls[] = {
    {kBitsPortLabel, Label, 8, 13, 0, 0, "IO端口: "},
    {kBitsPortList, List, 74, 10, 70, 0, nullptr, "PORTA|PORTB|PORTC|PORTD"},
};

constexpr FrameSize kFrame{289, 241, 273, 196};
constexpr int kBits = 8;
// The three widths add up to 200, inside the list's 225-pixel width.
constexpr int kColumnWidths[] = {70, 50, 80};  // name, value, description

}  // namespace

PortBitsDialog::PortBitsDialog(const char* name, const char* caption, std::span<const ControlRow> controls,
                               RowTexts texts, Prompts& prompts, QWidget* parent)
    : ParameterDialog(name, caption, kFrame, controls, prompts, parent),
      texts_(texts),
      list_(new QTreeWidget(Panel())) {
    list_->setObjectName(QLatin1String(kBitList));
    list_->setGeometry(24, 40, 225, 145);
    list_->setFont(draw::MingFont(13));
    list_->setColumnCount(3);
    list_->setHeaderHidden(true);
    list_->setRootIsDecorated(false);
    // Rows only toggle their boxes; the value and description texts come from BitRowChanged, never
    // from typing.
    list_->setEditTriggers(QAbstractItemView::NoEditTriggers);
    // With fixed sections and no stretching, the columns keep their kColumnWidths widths.
    list_->header()->setStretchLastSection(false);
    for (int column = 0; column < 3; ++column) {
        list_->header()->setSectionResizeMode(column, QHeaderView::Fixed);
        list_->setColumnWidth(column, kColumnWidths[column]);
    }
    for (int bit = 0; bit < kBits; ++bit) {
        auto* row = new QTreeWidgetItem(list_, {QStringLiteral("bit%1").arg(bit), QString(), QString()});
        row->setFlags(Qt::ItemIsEnabled | Qt::ItemIsSelectable | Qt::ItemIsUserCheckable);
        row->setCheckState(0, Qt::Unchecked);
        // Fills the texts of the fresh, unchecked row. The itemChanged connection does not exist
        // yet, so the slot is called directly.
        BitRowChanged(row);
    }
    connect(list_, &QTreeWidget::itemChanged, this, [this](QTreeWidgetItem* row) { BitRowChanged(row); });
    OrderTabs(*this, {kBitsPortList, kBitList, kParameterOkButton, kParameterCancelButton, kParameterDeleteButton});
}

void PortBitsDialog::BitRowChanged(QTreeWidgetItem* row) {
    const bool set = row->checkState(0) == Qt::Checked;
    const QString value = set ? QStringLiteral("1") : QStringLiteral("0");
    const QString description = QString::fromUtf8(set ? texts_.setDescription : texts_.clearDescription);
    // Writing the texts changes the row again; only write what differs so that ends here.
    if (row->text(1) != value) row->setText(1, value);
    if (row->text(2) != description) row->setText(2, description);
}

// For example, value 5 checks bit0 and bit2 and clears the rest. Each change emits itemChanged, so
// the row texts follow.
void PortBitsDialog::SetBitChecks(int value) {
    for (int bit = 0; bit < kBits; ++bit)
        list_->topLevelItem(bit)->setCheckState(0, (value & (1 << bit)) ? Qt::Checked : Qt::Unchecked);
}

// Rows are top-level items 0..7 in bit order. For example, checking bit0 and bit7 gives 1 + 128 =
// 129.
int PortBitsDialog::GetBitChecks() const {
    int value = 0;
    for (int bit = 0; bit < kBits; ++bit)
        if (list_->topLevelItem(bit)->checkState(0) == Qt::Checked) value |= 1 << bit;
    return value;
}

// The field must hold an int; std::get throws on any other alternative.
void PortBitsDialog::LoadCustom(std::string_view, const chart::FieldValue& value) {
    SetBitChecks(std::get<int>(value));
}

chart::FieldValue PortBitsDialog::TakeCustom(std::string_view) { return GetBitChecks(); }

// A clear box describes its bit as input and a set box as output, following the order of RowTexts.
PortDirectionDialog::PortDirectionDialog(Prompts& prompts, QWidget* parent)
    : PortBitsDialog(kPortDirectionDialogName, "IO設置", kPortDirectionControls, {"輸入", "輸出"}, prompts, parent) {}

// A clear box shows low level and a set box high level.
PortOutputDialog::PortOutputDialog(Prompts& prompts, QWidget* parent)
    : PortBitsDialog(kPortOutputDialogName, "IO輸出", kPortOutputControls, {"低電平", "高電平"}, prompts, parent) {}

}  // namespace varnoki::gui
