#pragma once

// Which dialog edits which kind of block, and which control holds which record field: one row per
// kind, the fields in record order. The rows stand in the order the program has always made its
// dialogs at start-up, which is also the order the dialog set makes them in.

#include <span>
#include <string>
#include <vector>

#include "core/chart/kind.h"

class QWidget;

namespace varnoki::gui {

class ParameterDialog;
class Prompts;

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

// What the dialogs are made with.
struct DialogNeeds {
    Prompts& prompts;
    const std::vector<std::string>& voiceWords;  // Big5, the voice dialog's list
};

// Makes a row's dialog as a child of `parent`.
using DialogFactory = ParameterDialog* (*)(const DialogNeeds& needs, QWidget* parent);

struct DispatchRow {
    chart::Kind kind;
    DialogFactory make;
    std::vector<Binding> bindings;
    // The control whose text becomes the block's display text after OK, or nullptr.
    const char* shownControl = nullptr;
};

// Defined in kinds/, beside the dialogs the rows make.
std::span<const DispatchRow> DispatchRows();
// nullptr for a kind without a row (7 and 8, and any number that is no kind).
const DispatchRow* FindDispatchRow(chart::Kind kind);

}  // namespace varnoki::gui
