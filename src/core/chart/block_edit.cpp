/*
 * BeginBlockEdit gives a dialog the kind row and current field values of a block, first writing
 * the kind's default record into an empty one. ApplyBlockEdit takes the same kind row back with
 * edited values, writes a fresh record that keeps only the old note, and for kinds with display
 * text also updates text, height and, where the kind asks, the layout.
 */
#include "core/chart/block_edit.h"

#include "core/chart/block_note.h"
#include "core/chart/kind_table.h"
#include "core/chart/record.h"

namespace varnoki::chart {

std::optional<BlockEditStart> BeginBlockEdit(Chart& chart, ObjectId block) {
    const FlowObject* object = chart.Flow().Find(block);
    if (!object || !chart.IsBlock(block)) return std::nullopt;
    const std::optional<Kind> kind = KindOf(*object);
    if (!kind) return std::nullopt;
    const KindRow* kindRow = &RowOf(*kind);
    // Kinds without fields get an empty value list and their record is left untouched.
    if (!kindRow->HasFields()) return BlockEditStart{kindRow, {}};
    if (object->customData.empty()) chart.SetBlockRecord(block, BuildDefaultRecord(*kind));
    // The record is read back from the flow so that a default just written above is what gets
    // parsed.
    const Record record = Record::Parse(chart.Flow().Find(block)->customData);
    return BlockEditStart{kindRow, ReadFields(*kindRow, record)};
}

void ApplyBlockEdit(Chart& chart, ObjectId block, const KindRow& kindRow, const std::vector<FieldValue>& values,
                    std::string_view shownText) {
    if (!chart.IsBlock(block) || !kindRow.HasFields()) return;
    // The kind's own fields are written afresh; of what else the record held only the note stays.
    std::string record = KeepNote(chart.Flow().Find(block)->customData, WriteFields(kindRow, values));
    SuspendedNotifications quiet(chart.Flow());
    if (const std::optional<DisplayText> display = DisplayTextOf(kindRow.kind, shownText)) {
        chart.SetBlockHeight(block, display->height);
        chart.SetBlockText(block, display->text);
    }
    chart.SetBlockRecord(block, std::move(record));
    // Kinds whose shown text does not change the display keep their place without a relayout.
    if (kindRow.ChangesDisplay()) chart.LayoutChain();
}

}  // namespace varnoki::chart
