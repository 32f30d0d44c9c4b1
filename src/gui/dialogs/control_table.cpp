/*
 * Creates one widget per row on the parent and places it at the row's absolute position. Each
 * widget is named after its row and can be given its own font size. A width or height of zero
 * falls back to the widget's size hint, except that edits and lists get a fixed height. Radio
 * groups and lists take their entries from one string separated by "|".
 */
#include "gui/dialogs/control_table.h"

#include <QCheckBox>
#include <QLabel>
#include <QLineEdit>
#include <QScrollBar>

#include "draw/fonts.h"
#include "gui/widgets/editable_list.h"
#include "gui/widgets/radio_group.h"
#include "gui/widgets/validate_edit.h"

namespace varnoki::gui {
namespace {

constexpr int kEditHeight = 24;

QStringList Entries(const char* entries) {
    // A null entry string gives no entries; "a|b" gives two.
    if (!entries) return {};
    return QString::fromUtf8(entries).split(QLatin1Char('|'));
}

QWidget* Create(const ControlRow& row, QWidget* parent) {
    const QString caption = row.caption ? QString::fromUtf8(row.caption) : QString();
    switch (row.kind) {
        case ControlKind::Label:
            return new QLabel(caption, parent);
        case ControlKind::Edit:
            return new QLineEdit(caption, parent);
        case ControlKind::NumericEdit: {
            auto* edit = new ValidateEdit(row.minimum, row.maximum, parent);
            edit->setText(caption);
            edit->Commit();
            return edit;
        }
        case ControlKind::ScrollBar: {
            auto* bar = new QScrollBar(Qt::Horizontal, parent);
            // A horizontal bar over the row's range, moving 1 per arrow step and 10 per page.
            bar->setRange(row.minimum, row.maximum);
            bar->setSingleStep(1);
            bar->setPageStep(10);
            return bar;
        }
        case ControlKind::RadioGroup:
            return new RadioGroup(caption, Entries(row.entries), parent);
        case ControlKind::List:
            return new EditableList(Entries(row.entries), parent);
        case ControlKind::CheckBox:
            return new QCheckBox(caption, parent);
    }
    return nullptr;
}

}  // namespace

void BuildControls(QWidget* parent, std::span<const ControlRow> rows) {
    for (const ControlRow& row : rows) {
        QWidget* control = Create(row, parent);
        control->setObjectName(QLatin1String(row.name));
        // Zero or less keeps the inherited application font.
        if (row.fontPixels > 0) control->setFont(draw::MingFont(row.fontPixels));
        const bool editLike =
            row.kind == ControlKind::Edit || row.kind == ControlKind::NumericEdit || row.kind == ControlKind::List;
        const QSize natural = control->sizeHint();
        const int width = row.width > 0 ? row.width : natural.width();
        // An Edit row with height 0 gets 24 px, while a Label row with height 0 takes its size
        // hint's height.
        const int height = row.height > 0 ? row.height : (editLike ? kEditHeight : natural.height());
        control->setGeometry(row.left, row.top, width, height);
    }
}

}  // namespace varnoki::gui
