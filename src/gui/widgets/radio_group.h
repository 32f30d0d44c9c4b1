#pragma once

#include <QGroupBox>
#include <QStringList>

class QButtonGroup;
class QRadioButton;

namespace varnoki::gui {

// TRadioGroup: a framed caption over one column of radio buttons. The selection is the checked
// item's index, -1 when none is checked.
class RadioGroup : public QGroupBox {
    Q_OBJECT
public:
    RadioGroup(const QString& caption, const QStringList& items, QWidget* parent = nullptr);

    int ItemIndex() const;
    // -1 (or anything below) checks nothing; a value beyond the items checks the last one.
    void SetItemIndex(int index);
    QRadioButton* Item(int index) const;
    int Count() const;

private:
    QButtonGroup* buttons_;
};

}  // namespace varnoki::gui
