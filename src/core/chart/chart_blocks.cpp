// Blocks entering and leaving the chain: palette insertion, appending by the document reader,
// removal through the parameter dialogs.

#include "core/chart/chart.h"
#include "core/chart/kind_table.h"
#include "core/chart/record.h"

namespace varnoki::chart {

ElementPtr Chart::MakeBlock(Kind kind) {
    const KindRow& entry = RowOf(kind);
    return MakeElement<BlockElement>(flow_, entry.caption.bytes(), entry.shapeCode, entry.chartPicture,
                                     BuildDefaultRecord(kind));
}

// Only blocks are listed, so the shape code is always a block's.
Kind BlockEntry::Kind() const { return *KindOfShape(shapeCode); }

ObjectId Chart::InsertBlock(Kind kind) {
    if (!IsRealKind(kind)) return kNoObject;
    const ObjectId selected = flow_.SelectedObject();
    const int spot = IndexOfSpot(selected);
    if (spot == -1 || flow_.Find(selected)->tag != kSpotShapeCode) return kNoObject;

    SuspendedNotifications quiet(flow_);
    const auto at = static_cast<std::size_t>(spot) + 1;
    InsertElement(at, MakeElement<InsertionPoint>(flow_));
    SetElementLeft(*elements_[at], kChainLeft);
    InsertElement(at, MakeBlock(kind));
    SetElementLeft(*elements_[at], kChainLeft);
    LayoutChain();
    const ObjectId block = std::get<BlockElement>(*elements_[at]).object;
    flow_.Select(block);
    flow_.MakeVisible(block);
    return block;
}

ObjectId Chart::AppendBlock(Kind kind) {
    if (!IsRealKind(kind)) return kNoObject;
    SuspendedNotifications quiet(flow_);
    const std::size_t at = elements_.size() - 1;
    InsertElement(at, MakeElement<InsertionPoint>(flow_));
    SetElementLeft(*elements_[at], kChainLeft);
    InsertElement(at, MakeBlock(kind));
    SetElementLeft(*elements_[at], kChainLeft);
    lastAppended_ = std::get<BlockElement>(*elements_[at]).object;
    return lastAppended_;
}

void Chart::RemoveBlock(ObjectId object) {
    const int index = IndexOfBlock(object);
    if (index == -1) return;
    SuspendedNotifications quiet(flow_);
    const auto at = static_cast<std::size_t>(index);
    FreeElement(TakeElement(at));  // the block
    FreeElement(TakeElement(at));  // the insertion point after it
    LayoutChain();
    if (auto* spot = std::get_if<InsertionPoint>(elements_[at - 1].get())) {
        flow_.MakeVisible(spot->rectangle);
        reselectTarget_ = spot->rectangle;
        reselectPending_ = true;
        // Selecting now would happen in the middle of the double click that asked for the removal;
        // the event loop runs it once that click has been handled completely.
        QMetaObject::invokeMethod(this, &Chart::ReselectSpot, Qt::QueuedConnection);
    }
}

void Chart::ReselectSpot() {
    reselectPending_ = false;
    flow_.Select(reselectTarget_);
}

std::vector<BlockEntry> Chart::Blocks() const {
    std::vector<BlockEntry> blocks;
    blocks.reserve(static_cast<std::size_t>(BlockCount()));
    for (const ElementPtr& element : elements_) {
        const auto* block = std::get_if<BlockElement>(element.get());
        if (!block) continue;
        const FlowObject& object = *flow_.Find(block->object);
        blocks.push_back({object.id, object.tag, object.customData, object.text, object.height});
    }
    return blocks;
}

}  // namespace varnoki::chart
