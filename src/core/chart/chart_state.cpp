// Taking a chart's state and putting it back: the ground undo and redo stand on.

#include <array>

#include "core/chart/chart.h"
#include "core/chart/kind_table.h"

namespace varnoki::chart {
namespace {

// The objects of an element in the order a state lists their positions.
struct ElementObjects {
    std::array<ObjectId, 4> ids{};
    std::size_t count = 0;
    const ObjectId* begin() const { return ids.data(); }
    const ObjectId* end() const { return ids.data() + count; }
};

ElementObjects ObjectsOf(const Element& element) {
    if (const auto* spot = std::get_if<InsertionPoint>(&element))
        return {{spot->frame, spot->rectangle, spot->upperAnchor, spot->lowerAnchor}, 4};
    return {{MainObject(element)}, 1};
}

constexpr std::size_t kSpotObjects = 4;
// Start terminal, end terminal and the first insertion point: one, one and four objects.
constexpr std::size_t kEmptyChartObjects = 2 + kSpotObjects;
// A block brings its own object and the insertion point after it.
constexpr std::size_t kObjectsPerBlock = 1 + kSpotObjects;

// The element index of block `i` (counted from 0): start terminal and insertion point come first,
// then (block, insertion point) pairs.
std::size_t ElementOfBlock(std::size_t i) { return 2 + 2 * i; }

bool Describable(const ChartState& state) {
    const std::size_t blocks = state.blocks.size();
    if (state.places.size() != 3 + 2 * blocks) return false;
    if (state.positions.size() != kEmptyChartObjects + kObjectsPerBlock * blocks) return false;
    if (state.selected < -1 || state.selected >= static_cast<int>(state.positions.size())) return false;
    for (const BlockState& block : state.blocks)
        if (!IsRealKind(block.kind)) return false;
    return true;
}

}  // namespace

ChartState Chart::CaptureState() const {
    ChartState state;
    state.blocks.reserve(static_cast<std::size_t>(BlockCount()));
    state.places.reserve(elements_.size());
    state.positions.reserve(kEmptyChartObjects + kObjectsPerBlock * static_cast<std::size_t>(BlockCount()));
    const ObjectId selected =
        reselectPending_ && flow_.Find(reselectTarget_) ? reselectTarget_ : flow_.SelectedObject();
    for (const ElementPtr& element : elements_) {
        std::visit([&](const auto& e) { state.places.emplace_back(e.left, e.top); }, *element);
        for (ObjectId id : ObjectsOf(*element)) {
            const FlowObject& object = *flow_.Find(id);
            if (id == selected) state.selected = static_cast<int>(state.positions.size());
            state.positions.emplace_back(object.left, object.top);
        }
        if (const auto* block = std::get_if<BlockElement>(element.get())) {
            const FlowObject& object = *flow_.Find(block->object);
            state.blocks.push_back({*KindOf(object), object.customData, object.text, object.height});
        }
    }
    return state;
}

bool Chart::RestoreState(const ChartState& state) {
    if (!Describable(state)) return false;
    SuspendedNotifications quiet(flow_);
    reselectPending_ = false;
    reselectTarget_ = kNoObject;

    // Most steps add, remove or change one block: keep the blocks of the same kind at both ends and
    // build only what lies between them again.
    const std::vector<BlockEntry> now = Blocks();
    const std::size_t have = now.size();
    const std::size_t want = state.blocks.size();
    std::size_t head = 0;
    while (head < have && head < want && now[head].Kind() == state.blocks[head].kind) ++head;
    std::size_t tail = 0;
    while (tail < have - head && tail < want - head &&
           now[have - 1 - tail].Kind() == state.blocks[want - 1 - tail].kind)
        ++tail;
    for (std::size_t i = head; i < have - tail; ++i) {
        FreeElement(TakeElement(ElementOfBlock(head)));  // the block
        FreeElement(TakeElement(ElementOfBlock(head)));  // the insertion point after it
    }
    for (std::size_t i = head; i < want - tail; ++i) {
        InsertElement(ElementOfBlock(i), MakeElement<InsertionPoint>(flow_));
        InsertElement(ElementOfBlock(i), MakeBlock(state.blocks[i].kind));
    }

    std::size_t position = 0;
    std::size_t blockIndex = 0;
    ObjectId selected = kNoObject;
    for (std::size_t i = 0; i < elements_.size(); ++i) {
        Element& element = *elements_[i];
        std::visit(
            [&](auto& e) {
                e.left = state.places[i].x();
                e.top = state.places[i].y();
            },
            element);
        if (auto* block = std::get_if<BlockElement>(&element)) {
            const BlockState& wanted = state.blocks[blockIndex++];
            flow_.SetCustomData(block->object, wanted.record);
            flow_.SetText(block->object, wanted.text);
            SetBlockHeight(block->object, wanted.height);
        }
        for (ObjectId id : ObjectsOf(element)) {
            if (static_cast<int>(position) == state.selected) selected = id;
            const QPoint at = state.positions[position++];
            flow_.SetPosition(id, at.x(), at.y());
        }
    }
    if (selected == kNoObject) {
        flow_.ClearSelection();
    } else {
        flow_.Select(selected);
        flow_.MakeVisible(selected);
    }
    return true;
}

}  // namespace varnoki::chart
