#pragma once

// The offer of charts that runs which did not end normally left behind: a list, newest first, from
// which the pupil restores one, throws away those not wanted, or keeps the rest for the next start.

#include <QDialog>
#include <QList>
#include <QStringList>

class QListWidget;
class QPushButton;

namespace varnoki::gui {

// Rows are counted in the order offered.
struct RecoveryChoice {
    int restore = -1;    // none
    QList<int> discard;  // thrown away, in the order the pupil did it
};

class RecoveryChoiceDialog : public QDialog {
    Q_OBJECT
public:
    RecoveryChoiceDialog(QWidget* parent, const QString& text, const QStringList& rows);

    const RecoveryChoice& Choice() const { return choice_; }

private:
    void Restore();
    void Discard();
    void FollowSelection();

    QListWidget* list_;
    QPushButton* restore_;
    QPushButton* discard_;
    RecoveryChoice choice_;
};

}  // namespace varnoki::gui
