/*
 * The chart is an ordered vector of owned elements, starting as start, insertion point, end, plus
 * a registry from each flow object id to its element and the role that id plays there.
 * InsertElement and TakeElement keep vector and registry in step; lookups go through the registry,
 * and indexes come from a scan of the vector. LayoutChain stacks elements from kChainTop by their
 * heights, keeping each one's left; an insertion point moves as a whole object tree and then
 * recentres its rectangle on its frame.
 */
#include "core/chart/chart.h"

#include <algorithm>

#include "core/chart/kind_table.h"

namespace varnoki::chart {

Chart::Chart(QObject* parent) : QObject(parent) {
    // The filter is in place before NewChart makes its first selection.
    flow_.SetSelectionFilter([this](const SelectableItem& item) { return IsSelectable(item); });
    NewChart();
}

Chart::~Chart() {
    // The views need not hear about a chart that is going away.
    flow_.blockSignals(true);
    ClearChart();
}

void Chart::InsertElement(std::size_t index, ElementPtr element) {
    Element* raw = element.get();
    if (auto* block = std::get_if<BlockElement>(raw)) {
        // A block registers its one object; an insertion point registers both its rectangle and
        // its frame, each under its own role.
        registry_[block->object] = {raw, Role::Block};
    } else if (auto* spot = std::get_if<InsertionPoint>(raw)) {
        registry_[spot->rectangle] = {raw, Role::SpotRectangle};
        registry_[spot->frame] = {raw, Role::SpotFrame};
    }
    elements_.insert(elements_.begin() + static_cast<std::ptrdiff_t>(index), std::move(element));
}

ElementPtr Chart::TakeElement(std::size_t index) {
    ElementPtr element = std::move(elements_[index]);
    elements_.erase(elements_.begin() + static_cast<std::ptrdiff_t>(index));
    // The registry entries go with the element, so a taken element can no longer be found by id.
    if (auto* block = std::get_if<BlockElement>(element.get())) {
        registry_.erase(block->object);
    } else if (auto* spot = std::get_if<InsertionPoint>(element.get())) {
        registry_.erase(spot->rectangle);
        registry_.erase(spot->frame);
    }
    return element;
}

void Chart::FreeElement(ElementPtr element) { element.reset(); }

void Chart::NewChart() {
    SuspendedNotifications quiet(flow_);
    // Whatever is left would otherwise stay drawn with nothing owning it.
    ClearChart();
    InsertElement(0, MakeElement<StartElement>(flow_));
    InsertElement(1, MakeElement<InsertionPoint>(flow_));
    InsertElement(2, MakeElement<EndElement>(flow_));
    flow_.Select(std::get<InsertionPoint>(*elements_[1]).rectangle.id());
    // Lefts are set first because LayoutChain places every element at the left it already holds.
    for (const ElementPtr& element : elements_) SetElementLeft(*element, kChainLeft);
    LayoutChain();
    startShape_ = std::get<StartElement>(*elements_[0]).object;
    endShape_ = std::get<EndElement>(*elements_[2]).object;
}

void Chart::ClearChart() {
    SuspendedNotifications quiet(flow_);
    while (!elements_.empty()) FreeElement(TakeElement(elements_.size() - 1));
}

void Chart::LayoutChain() {
    SuspendedNotifications quiet(flow_);
    int top = kChainTop;
    for (const ElementPtr& element : elements_) {
        PlaceElement(*element, ElementLeft(*element), top);
        // Each element's top is the previous top plus its height: heights 40 then 20 put the third
        // element at kChainTop + 60.
        top += ElementHeight(*element);
    }
}

Element* Chart::FindRole(ObjectId object, Role role) const {
    auto found = registry_.find(object);
    // The role must match as well: a rectangle's id asked for as a block gives null.
    return found != registry_.end() && found->second.role == role ? found->second.element : nullptr;
}

int Chart::IndexOfRole(ObjectId object, Role role) const {
    const Element* element = FindRole(object, role);
    if (!element) return -1;
    // Linear scan; -1 comes only from an id not registered under that role.
    auto at = std::find_if(elements_.begin(), elements_.end(), [&](const ElementPtr& e) { return e.get() == element; });
    return static_cast<int>(at - elements_.begin());
}

int Chart::IndexOfBlock(ObjectId object) const { return IndexOfRole(object, Role::Block); }
int Chart::IndexOfSpot(ObjectId object) const { return IndexOfRole(object, Role::SpotRectangle); }
int Chart::IndexOfSpotFrame(ObjectId object) const { return IndexOfRole(object, Role::SpotFrame); }
bool Chart::IsBlock(ObjectId object) const { return FindRole(object, Role::Block) != nullptr; }

// With n blocks the chain holds start, end and n + 1 insertion points, 2n + 3 elements: 7 elements
// give 2 blocks; the max keeps fewer than 3 at 0.
int Chart::BlockCount() const { return std::max(0, static_cast<int>(elements_.size()) - 3) / 2; }

int Chart::ElementLeft(const Element& element) const {
    return std::visit([](const auto& e) { return e.left; }, element);
}

int Chart::ElementHeight(const Element& element) const {
    const ObjectId main = MainObject(element);
    const FlowObject* object = flow_.Find(main);
    // The height is the flow object's; 0 when that object is gone.
    return object ? object->height : 0;
}

void Chart::SetBlockHeight(ObjectId object, int height) {
    Element* element = FindRole(object, Role::Block);
    if (!element) return;
    flow_.SetHeight(object, height);
    // The element stores the height the flow object holds after SetHeight, not the value asked
    // for.
    std::get<BlockElement>(*element).height = flow_.Find(object)->height;
}

void Chart::SetBlockText(ObjectId object, std::string text) {
    if (IsBlock(object)) flow_.SetText(object, std::move(text));
}

void Chart::SetBlockRecord(ObjectId object, std::string record) {
    if (IsBlock(object)) flow_.SetCustomData(object, std::move(record));
}

void Chart::PlaceElement(Element& element, int left, int top) {
    std::visit(
        [&](auto& e) {
            if constexpr (std::is_same_v<std::decay_t<decltype(e)>, InsertionPoint>) {
                // The frame and all its union members move together, then the rectangle is set at
                // a fixed offset from the frame's new corner.
                MoveObjectTree(e.frame, left, top);
                CentreRectangle(e);
            } else {
                flow_.SetPosition(e.object, left, top);
            }
            e.left = left;
            e.top = top;
        },
        element);
}

void Chart::SetElementLeft(Element& element, int left) {
    std::visit(
        [&](auto& e) {
            if constexpr (std::is_same_v<std::decay_t<decltype(e)>, InsertionPoint>) {
                // Only the left changes; the frame keeps its current top.
                MoveObjectTree(e.frame, left, flow_.Find(e.frame)->top);
                CentreRectangle(e);
            } else {
                flow_.SetPosition(e.object, left, flow_.Find(e.object)->top);
            }
            e.left = left;
        },
        element);
}

void Chart::CentreRectangle(InsertionPoint& spot) {
    const FlowObject* frame = flow_.Find(spot.frame);
    flow_.SetPosition(spot.rectangle, frame->left + kSpotRectangleLeft, frame->top + kSpotRectangleTop);
}

void Chart::MoveObjectTree(ObjectId object, int left, int top) {
    const FlowObject* moved = flow_.Find(object);
    if (!moved) return;
    const int oldLeft = moved->left;
    const int oldTop = moved->top;
    // moveList_ is shared scratch space, refilled on each move.
    moveList_.clear();
    CollectObjectTree(object);
    for (ObjectId member : moveList_) {
        const FlowObject* o = flow_.Find(member);
        // Every member keeps its offset from the moved object: a member at (110, 50) of a frame
        // moved from (100, 40) to (200, 80) lands at (210, 90).
        flow_.SetPosition(member, left + o->left - oldLeft, top + o->top - oldTop);
    }
}

void Chart::CollectObjectTree(ObjectId object) {
    const FlowObject* found = flow_.Find(object);
    if (!found) return;
    moveList_.push_back(object);
    for (ObjectId member : found->unionMembers) CollectObjectTree(member);
}

bool Chart::IsSelectable(const SelectableItem& item) const {
    const ObjectId* object = std::get_if<ObjectId>(&item);
    if (!object) return false;
    // Only object ids can be selected, and not the start shape, the end shape or any insertion
    // point's frame.
    return *object != startShape_ && *object != endShape_ && !FindRole(*object, Role::SpotFrame);
}

}  // namespace varnoki::chart
