#pragma once

// Which dialog edits which block, and which control holds which record field: one row per shape
// code, the fields in record order.

#include <span>
#include <vector>

namespace varnoki::gui {

enum class Access {
    ScrollPosition,  // QScrollBar: value(); brought into its range when loaded
    RadioSelection,  // RadioGroup: ItemIndex()
    ListSelection,   // EditableList: ItemIndex()
    NumericValue,    // ValidateEdit: Value()
    EditText,        // QLineEdit: text, Big5 in the record
    CheckState,      // QCheckBox: checked
    Custom,          // the dialog's own LoadCustom / TakeCustom
};

struct Binding {
    const char* field;
    Access access;
    const char* control;  // objectName inside the dialog; unused for Custom
};

struct DispatchRow {
    int shapeCode;
    const char* dialog;  // the dialog's objectName
    std::vector<Binding> bindings;
    // The control whose text becomes the block's display text after OK, or nullptr.
    const char* shownControl = nullptr;
};

std::span<const DispatchRow> DispatchRows();
// nullptr for a shape code without a row (insertion points, terminals, 583, 584).
const DispatchRow* FindDispatchRow(int shapeCode);

}  // namespace varnoki::gui
