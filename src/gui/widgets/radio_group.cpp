/*
 * Builds a group box holding one column of radio buttons, each added to an exclusive QButtonGroup
 * with its position as its id. Because of this, checkedId is the selected index and button(index)
 * is the item, with no mapping kept. The first item, if any, starts checked.
 */
#include "gui/widgets/radio_group.h"

#include <QButtonGroup>
#include <QRadioButton>
#include <QVBoxLayout>

namespace varnoki::gui {

RadioGroup::RadioGroup(const QString& caption, const QStringList& items, QWidget* parent)
    : QGroupBox(caption, parent), buttons_(new QButtonGroup(this)) {
    auto* column = new QVBoxLayout(this);
    column->setContentsMargins(8, 2, 8, 2);
    column->setSpacing(0);
    for (int i = 0; i < items.size(); ++i) {
        auto* item = new QRadioButton(items[i], this);
        // The id is the position, which is what ItemIndex and Item rely on.
        buttons_->addButton(item, i);
        column->addWidget(item);
    }
    SetItemIndex(0);
}

int RadioGroup::ItemIndex() const { return buttons_->checkedId(); }

QRadioButton* RadioGroup::Item(int index) const { return static_cast<QRadioButton*>(buttons_->button(index)); }

int RadioGroup::Count() const { return static_cast<int>(buttons_->buttons().size()); }

void RadioGroup::SetItemIndex(int index) {
    // With no items, Item would return null, so nothing is touched.
    if (Count() == 0) return;
    if (index < 0) {
        // An exclusive group keeps one button checked; it has to let go for a moment to show none.
        buttons_->setExclusive(false);
        for (QAbstractButton* button : buttons_->buttons()) button->setChecked(false);
        buttons_->setExclusive(true);
        return;
    }
    // Too large an index checks the last item: with 3 items, index 7 checks item 2.
    Item(std::min(index, Count() - 1))->setChecked(true);
}

}  // namespace varnoki::gui
