#pragma once

// A dialog's controls as a table that reads like the pixel table it was drawn from: name, kind,
// position and size inside the panel, caption, entries, range.

#include <span>

class QWidget;

namespace varnoki::gui {

enum class ControlKind {
    Label,        // QLabel; caption is its text, sized to it unless a size is given
    Edit,         // QLineEdit; caption is its design text
    NumericEdit,  // ValidateEdit between minimum and maximum; caption is its initial text
    ScrollBar,    // horizontal QScrollBar over minimum..maximum, steps 1 and 10
    RadioGroup,   // RadioGroup; caption over the entries, one column
    List,         // EditableList of the entries
    CheckBox,     // QCheckBox; caption is its text
};

struct ControlRow {
    const char* name;
    ControlKind kind;
    int left;
    int top;
    int width = 0;                  // 0: the control's natural width
    int height = 0;                 // 0: the control's natural height (24 for edits and lists)
    const char* caption = nullptr;  // UTF-8
    const char* entries = nullptr;  // UTF-8, separated by '|'
    int minimum = 0;
    int maximum = 0;
    int fontPixels = 0;  // 0: the dialog's font
};

// The 26 letters "A|B|…|Z", the entries of every variable and port list.
inline constexpr const char* kLetterEntries = "A|B|C|D|E|F|G|H|I|J|K|L|M|N|O|P|Q|R|S|T|U|V|W|X|Y|Z";

// Creates the rows' controls on `parent`, in table order (which is also the tab order).
void BuildControls(QWidget* parent, std::span<const ControlRow> rows);

}  // namespace varnoki::gui
