#include "chart/block_edit.h"

#include "chart/catalogue.h"
#include "chart/record.h"

namespace varnoki::chart {

std::optional<BlockEditStart> BeginBlockEdit(Chart& chart, ObjectId block) {
    const FlowObject* object = chart.Flow().Find(block);
    if (!object || !chart.IsBlock(block)) return std::nullopt;
    const KindSpec* spec = FindKindSpec(object->tag - kBlockShapeBase);
    if (!spec) return std::nullopt;
    if (!spec->HasFields()) return BlockEditStart{spec, {}};
    if (object->customData.empty()) chart.SetBlockRecord(block, BuildDefaultRecord(spec->kind));
    const Record record = Record::Parse(chart.Flow().Find(block)->customData);
    return BlockEditStart{spec, ReadFields(*spec, record)};
}

void ApplyBlockEdit(Chart& chart, ObjectId block, const KindSpec& spec, const std::vector<FieldValue>& values,
                    std::string_view shownText) {
    if (!chart.IsBlock(block) || !spec.HasFields()) return;
    std::string record = WriteFields(spec, values);
    SuspendedNotifications quiet(chart.Flow());
    if (const std::optional<DisplayText> display = DisplayTextOf(spec.kind, shownText)) {
        chart.SetBlockHeight(block, display->height);
        chart.SetBlockText(block, display->text);
    }
    chart.SetBlockRecord(block, std::move(record));
    if (spec.ChangesDisplay()) chart.LayoutChain();
}

}  // namespace varnoki::chart
