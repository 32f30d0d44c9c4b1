/*
 * Offers the rows as a list in which each item keeps its position as offered, so the numbers stay
 * right after some items are deleted. Restore records one row and accepts. Discard records a row,
 * removes it, and accepts once the list is empty. The "later" button rejects and keeps whatever
 * was already chosen. Restore and discard are enabled only while a row is selected.
 */
#include "gui/common/recovery_choice_dialog.h"

#include <QDialogButtonBox>
#include <QLabel>
#include <QListWidget>
#include <QPushButton>
#include <QVBoxLayout>

#include "gui/common/recovery_choice_names.h"

namespace varnoki::gui {

RecoveryChoiceDialog::RecoveryChoiceDialog(QWidget* parent, const QString& text, const QStringList& rows)
    : QDialog(parent), list_(new QListWidget(this)) {
    setWindowTitle(QStringLiteral("恢復流程圖"));
    auto* layout = new QVBoxLayout(this);
    auto* question = new QLabel(text, this);
    question->setWordWrap(true);
    layout->addWidget(question);

    list_->setObjectName(QLatin1String(kRecoveryCopiesList));
    for (int row = 0; row < rows.size(); ++row) {
        auto* item = new QListWidgetItem(rows.at(row), list_);
        // The stored index, not the current row, goes into the choice, because Discard deletes
        // items and shifts the rows after them.
        item->setData(Qt::UserRole, row);
    }
    // The first (newest) copy starts selected, so Enter restores it.
    list_->setCurrentRow(0);
    // As tall as its rows, so a single copy does not sit above a wide empty box; a long list scrolls.
    const int shownRows = qMin(list_->count(), 8);
    // For example, 3 rows of 20 px with a 1 px frame give 60 + 2 + 4 = 66 px; above 8 rows the
    // list scrolls.
    list_->setFixedHeight(shownRows * list_->sizeHintForRow(0) + 2 * list_->frameWidth() + 4);
    layout->addWidget(list_);

    auto* kept = new QLabel(QStringLiteral("沒有恢復也沒有捨棄的副本會保留，下次啟動程序時再列出。"), this);
    kept->setWordWrap(true);
    layout->addWidget(kept);

    auto* buttons = new QDialogButtonBox(this);
    restore_ = buttons->addButton(QStringLiteral("恢復"), QDialogButtonBox::AcceptRole);
    discard_ = buttons->addButton(QStringLiteral("捨棄"), QDialogButtonBox::DestructiveRole);
    QPushButton* later = buttons->addButton(QStringLiteral("以後再說"), QDialogButtonBox::RejectRole);
    restore_->setObjectName(QLatin1String(kRecoveryRestoreButton));
    discard_->setObjectName(QLatin1String(kRecoveryDiscardButton));
    later->setObjectName(QLatin1String(kRecoveryLaterButton));
    restore_->setDefault(true);
    layout->addWidget(buttons);

    connect(restore_, &QPushButton::clicked, this, &RecoveryChoiceDialog::Restore);
    connect(discard_, &QPushButton::clicked, this, &RecoveryChoiceDialog::Discard);
    connect(later, &QPushButton::clicked, this, &QDialog::reject);
    connect(list_, &QListWidget::itemSelectionChanged, this, &RecoveryChoiceDialog::FollowSelection);
    connect(list_, &QListWidget::itemDoubleClicked, this, &RecoveryChoiceDialog::Restore);
    // Long document paths stay readable without scrolling sideways.
    resize(qMax(sizeHint().width(), list_->sizeHintForColumn(0) + 60), sizeHint().height());
}

void RecoveryChoiceDialog::FollowSelection() {
    const bool chosen = !list_->selectedItems().isEmpty();
    restore_->setEnabled(chosen);
    discard_->setEnabled(chosen);
}

void RecoveryChoiceDialog::Restore() {
    const QList<QListWidgetItem*> chosen = list_->selectedItems();
    if (chosen.isEmpty()) return;
    // Only the first selected item counts; discards made before it stay in the choice as well.
    choice_.restore = chosen.first()->data(Qt::UserRole).toInt();
    accept();
}

void RecoveryChoiceDialog::Discard() {
    const QList<QListWidgetItem*> chosen = list_->selectedItems();
    if (chosen.isEmpty()) return;
    choice_.discard << chosen.first()->data(Qt::UserRole).toInt();
    const int row = list_->row(chosen.first());
    // Deleting the item removes it from the list, shifting later rows up by one.
    delete chosen.first();
    // Discarding the last copy ends the dialog with nothing restored.
    if (list_->count() == 0) {
        accept();
        return;
    }
    // The next copy is ready for the next choice, as the first one was.
    list_->setCurrentRow(qMin(row, list_->count() - 1));
}

}  // namespace varnoki::gui
