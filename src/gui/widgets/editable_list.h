#pragma once

#include <QComboBox>

namespace varnoki::gui {

// TComboBox with an edit field: pick an entry or type any text. The selection is the entry whose
// text the field shows when it was picked; a typed text gives -1, even one that reads like an entry.
class EditableList : public QComboBox {
    Q_OBJECT
public:
    explicit EditableList(const QStringList& entries, QWidget* parent = nullptr);

    int ItemIndex() const;
    // -1 or a value beyond the entries shows no selection and an empty text.
    void SetItemIndex(int index);

private:
    bool typed_ = false;
};

}  // namespace varnoki::gui
