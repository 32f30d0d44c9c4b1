/*
 * Walks the chain for keyboard selection. Each element is turned into the one object a person can
 * select, in program order; terminals give none. The step then moves through that column and is
 * held at both ends.
 */
#include <algorithm>

#include "core/chart/chart.h"

namespace varnoki::chart {
namespace {

// The object a person can select for the element: a block's own, an insertion point's rectangle.
ObjectId SelectableOf(const Element& element) {
    if (const auto* block = std::get_if<BlockElement>(&element)) return block->object;
    if (const auto* spot = std::get_if<InsertionPoint>(&element)) return spot->rectangle;
    return kNoObject;
}

}  // namespace

ObjectId Chart::SelectableNeighbour(ObjectId from, int step) const {
    std::vector<ObjectId> column;
    for (const ElementPtr& element : elements_)
        if (const ObjectId id = SelectableOf(*element); id != kNoObject) column.push_back(id);
    if (column.empty()) return kNoObject;
    const auto current = std::find(column.begin(), column.end(), from);
    // When `from` is not in the column, the walk begins at the first selectable object. This
    // covers kNoObject, a frame, an anchor and a terminal.
    if (current == column.end()) return column.front();
    const auto last = static_cast<std::ptrdiff_t>(column.size()) - 1;
    // With five selectable objects, `from` at index 1 and step -3, the index is -2, which is
    // clamped to 0.
    const std::ptrdiff_t index = std::clamp<std::ptrdiff_t>((current - column.begin()) + step, 0, last);
    return column[static_cast<std::size_t>(index)];
}

ObjectId Chart::SpotRectangleAfter(ObjectId block) const {
    const int index = IndexOfBlock(block);
    // Every block is followed by an insertion point, so the next element's selectable object is
    // that insertion point's rectangle.
    if (index < 0 || static_cast<std::size_t>(index) + 1 >= elements_.size()) return kNoObject;
    return SelectableOf(*elements_[static_cast<std::size_t>(index) + 1]);
}

}  // namespace varnoki::chart
