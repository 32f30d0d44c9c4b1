#include "gui/dialogs/dialog_set.h"

#include <QLineEdit>

#include "core/chart/kind_table.h"
#include "gui/dialogs/dispatch_table.h"
#include "gui/dialogs/parameter_dialog.h"
#include "gui/widgets/editable_list.h"

namespace varnoki::gui {
namespace {

// Whether the kind stores the field as typed rather than escaped: such a record cannot keep "<".
bool StoredAsTyped(chart::Kind kind, std::string_view field) {
    const chart::FieldEntry* entry = chart::RowOf(kind).Field(field);
    return entry && entry->rule == chart::ReadRule::Text;
}

// Typed texts become Big5 record values; the ones stored as typed must not hold "<" either.
void GuardTypedTexts(ParameterDialog& dialog, chart::Kind kind) {
    for (const BoundField& field : dialog.Fields()) {
        if (QLineEdit* const* edit = std::get_if<QLineEdit*>(&field.control))
            dialog.GuardText(*edit, StoredAsTyped(kind, field.field));
        // A typed voice phrase is no record value, but it becomes the block's Big5 text.
        else if (EditableList* const* list = std::get_if<EditableList*>(&field.control);
                 list && (*list)->lineEdit() == dialog.ShownEdit())
            dialog.GuardText(dialog.ShownEdit(), false);
    }
}

}  // namespace

DialogSet::DialogSet(Prompts& prompts, const std::vector<std::string>& voiceWords, QWidget* parent) {
    const DialogNeeds needs{prompts, voiceWords};
    for (const DispatchRow& row : DispatchRows()) {
        ParameterDialog* dialog = row.make(needs, parent);
        dialogs_.push_back(dialog);
        dialog->Bind(row);
        GuardTypedTexts(*dialog, row.kind);
        byKind_.emplace(row.kind, dialog);
    }
}

ParameterDialog* DialogSet::Find(chart::Kind kind) const {
    const auto found = byKind_.find(kind);
    return found == byKind_.end() ? nullptr : found->second;
}

}  // namespace varnoki::gui
