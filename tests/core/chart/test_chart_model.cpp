/*
 * Tests FlowModel on its own: connection points numbered round an object's outline, lines that
 * follow moved objects and are removed with either end, union membership kept consistent through
 * deletions, selection through a filter, suspension that folds changes into one layoutReset, hit
 * testing and record-only changes. Box builds a bare object with just position and size, and
 * Recorder counts each signal a view would hear, keeping the old rectangles and lines the change
 * signals carry.
 */
#include <gtest/gtest.h>

#include "core/chart/flow_model.h"

using namespace varnoki::chart;

namespace {

// Width and height are stored as 16-bit unsigned values, hence the casts.
FlowObject Box(int left, int top, int width, int height) {
    FlowObject object;
    object.left = left;
    object.top = top;
    object.width = static_cast<std::uint16_t>(width);
    object.height = static_cast<std::uint16_t>(height);
    return object;
}

// Counts every notification a view would get.
struct Recorder {
    // Connects to every model signal; connectionChanged is recorded only through its old lines.
    explicit Recorder(FlowModel& model) {
        QObject::connect(&model, &FlowModel::objectAdded, [this] { ++added; });
        QObject::connect(&model, &FlowModel::objectRemoved, [this] { ++removed; });
        QObject::connect(&model, &FlowModel::objectChanged, [this](ObjectId, QRect old) {
            ++changed;
            oldRects.push_back(old);
        });
        QObject::connect(&model, &FlowModel::connectionChanged,
                         [this](ConnectionId, QLine old) { oldLines.push_back(old); });
        QObject::connect(&model, &FlowModel::connectionRemoved, [this] { ++connectionsRemoved; });
        QObject::connect(&model, &FlowModel::selectionChanged, [this] { ++selections; });
        QObject::connect(&model, &FlowModel::makeVisibleRequested, [this](ObjectId id) { visible.push_back(id); });
        QObject::connect(&model, &FlowModel::layoutReset, [this] { ++resets; });
    }
    int added = 0, removed = 0, changed = 0, connectionsRemoved = 0, selections = 0, resets = 0;
    std::vector<QRect> oldRects;
    std::vector<QLine> oldLines;
    std::vector<ObjectId> visible;
};

}  // namespace

// Sixteen points go clockwise from the top-left corner, four per side; on a 40 by 14 box the top
// steps 10 pixels (point 2 is the top centre at 115), point 6 is halfway down the right side at 57
// + 7 = 64, and 16 wraps back to 0.
TEST(FlowModel, ConnectionPointsGoClockwiseFromTopLeft) {
    const FlowObject box = Box(95, 57, 40, 14);
    const std::pair<int, QPoint> cases[] = {
        {0, {95, 57}},   {1, {105, 57}}, {2, {115, 57}}, {4, {135, 57}}, {6, {135, 64}}, {8, {135, 71}},
        {10, {115, 71}}, {12, {95, 71}}, {14, {95, 64}}, {15, {95, 61}}, {16, {95, 57}},
    };
    for (const auto& [point, expected] : cases) EXPECT_EQ(ConnectionPoint(box, point), expected) << point;
    // An object of no size has all sixteen points in one place.
    EXPECT_EQ(ConnectionPoint(Box(115, 47, 0, 0), 10), QPoint(115, 47));
}

// Three objects in an L; a's bottom centre (point 10) joins b's top centre (point 2), and b's
// right middle (point 6) joins c's left middle (point 14).
TEST(FlowModel, LinesFollowMovedObjectsAndGoWithEitherEnd) {
    FlowModel model;
    const ObjectId a = model.AddObject(Box(0, 0, 40, 20));
    const ObjectId b = model.AddObject(Box(0, 100, 40, 20));
    const ObjectId c = model.AddObject(Box(100, 100, 40, 20));
    const ConnectionId ab = model.Connect(a, 10, b, 2);
    const ConnectionId bc = model.Connect(b, 6, c, 14);
    // A connection to an object that does not exist is refused with kNoConnection.
    EXPECT_EQ(model.Connect(a, 0, ObjectId{999}, 0), kNoConnection);

    Recorder recorder(model);
    // Moving b reports its old rectangle once and each of its two lines with its old ends, e.g. bc
    // from (40, 110) to (100, 110).
    model.SetPosition(b, 10, 110);
    EXPECT_EQ(recorder.oldRects, std::vector<QRect>{QRect(0, 100, 40, 20)});
    EXPECT_EQ(recorder.oldLines, (std::vector<QLine>{QLine(20, 20, 20, 100), QLine(40, 110, 100, 110)}));
    // ab now ends at b's new top centre, 10 + 20 = 30 across and 110 down.
    EXPECT_EQ(model.ConnectionLine(*model.FindConnection(ab)), QLine(20, 20, 30, 110));

    // Deleting b deletes both lines, one per end, and the survivors hold no references to them.
    model.DeleteObject(b);
    EXPECT_EQ(recorder.connectionsRemoved, 2);
    EXPECT_EQ(model.FindConnection(ab), nullptr);
    EXPECT_EQ(model.FindConnection(bc), nullptr);
    EXPECT_TRUE(model.Connections().empty());
    EXPECT_TRUE(model.ConnectionsOf(a).empty());
    EXPECT_TRUE(model.ConnectionsOf(c).empty());
    EXPECT_EQ(model.Objects().size(), 2u);
}

TEST(FlowModel, DeletingKeepsUnionsConsistent) {
    FlowModel model;
    const ObjectId owner = model.AddObject(Box(0, 0, 90, 32));
    const ObjectId first = model.AddObject(Box(25, 9, 40, 14));
    const ObjectId second = model.AddObject(Box(45, 0, 0, 0));
    model.AddUnionMember(owner, first);
    model.AddUnionMember(owner, second);
    // first is already owner's member, so making owner a member of first would be a loop and is
    // refused.
    model.AddUnionMember(first, owner);  // a loop: refused
    EXPECT_TRUE(model.Find(first)->unionMembers.empty());

    model.DeleteObject(first);
    // Deleting a member takes it out of its owner's list.
    EXPECT_EQ(model.Find(owner)->unionMembers, std::vector<ObjectId>{second});
    model.DeleteObject(owner);
    // Deleting the owner leaves its remaining member without an owner.
    EXPECT_EQ(model.Find(second)->unionOwner, kNoObject);
    model.DeleteObject(owner);  // already gone
    EXPECT_EQ(model.Objects().size(), 1u);
}

// The filter is asked only when the selection would change, a refused item still clears the old
// selection, unknown ids are ignored, and deleting the selected object clears it.
TEST(FlowModel, SelectionAsksTheFilterAndForgetsDeletedItems) {
    FlowModel model;
    const ObjectId allowed = model.AddObject(Box(0, 0, 10, 10));
    const ObjectId refused = model.AddObject(Box(20, 0, 10, 10));
    std::vector<SelectableItem> asked;
    model.SetSelectionFilter([&](const SelectableItem& item) {
        asked.push_back(item);
        return item != SelectableItem(refused);
    });
    Recorder recorder(model);

    EXPECT_TRUE(model.Select(allowed));
    EXPECT_TRUE(model.Select(allowed));  // already selected: the filter is not asked again
    EXPECT_EQ(asked.size(), 1u);
    EXPECT_EQ(recorder.selections, 1);

    // A refused item still clears what was selected.
    EXPECT_FALSE(model.Select(refused));
    EXPECT_EQ(model.Selection(), std::nullopt);
    EXPECT_EQ(recorder.selections, 2);

    // Nothing that does not exist is asked about or changes the selection.
    model.Select(allowed);
    EXPECT_FALSE(model.Select(ObjectId{12345}));
    EXPECT_EQ(model.SelectedObject(), allowed);

    model.DeleteObject(allowed);
    EXPECT_EQ(model.SelectedObject(), kNoObject);
    // Four changes: selecting allowed, the refusal clearing it, selecting allowed again, and the
    // deletion.
    EXPECT_EQ(recorder.selections, 4);
}

// Suspension nests by depth: only the outermost resume emits, as one layoutReset in place of every
// added, changed and connection signal.
TEST(FlowModel, SuspendedChangesGiveOneResetAfterTheOutermostResume) {
    FlowModel model;
    const ObjectId kept = model.AddObject(Box(0, 0, 10, 10));
    Recorder recorder(model);
    {
        SuspendedNotifications outer(model);
        {
            SuspendedNotifications inner(model);
            const ObjectId added = model.AddObject(Box(0, 20, 10, 10));
            model.Connect(kept, 10, added, 2);
            model.SetPosition(kept, 5, 5);
            model.SetText(kept, "x");
            model.Select(added);
            model.MakeVisible(kept);
            model.MakeVisible(added);
        }
        EXPECT_EQ(recorder.resets, 0) << "the inner resume is not the last";
    }
    EXPECT_EQ(recorder.resets, 1);
    EXPECT_EQ(recorder.added + recorder.changed + static_cast<int>(recorder.oldLines.size()), 0);
    // The selection change is still reported, once, and of the two visibility requests only one
    // reaches the views.
    EXPECT_EQ(recorder.selections, 1);
    EXPECT_EQ(recorder.visible.size(), 1u);

    // Nothing changed, nothing to say.
    model.Suspend();
    model.Resume();
    model.Resume();  // unbalanced: ignored
    EXPECT_EQ(recorder.resets, 1);
    EXPECT_EQ(recorder.selections, 1);
}

// ItemAt tries objects before lines, taking the last-added object that contains the point; a
// zero-size object is never hit.
TEST(FlowModel, ItemAtFindsTheTopmostObjectThenLines) {
    FlowModel model;
    const ObjectId below = model.AddObject(Box(0, 0, 100, 100));
    const ObjectId above = model.AddObject(Box(40, 40, 20, 20));
    model.AddObject(Box(10, 10, 0, 0));
    const ObjectId left = model.AddObject(Box(200, 0, 10, 10));
    const ObjectId right = model.AddObject(Box(300, 0, 10, 10));
    const ConnectionId line = model.Connect(left, 6, right, 14);  // (210,5) to (300,5)

    EXPECT_EQ(model.ItemAt({50, 50}), SelectableItem(above));
    // (10, 10) is exactly where the zero-size object sits, yet the big box under it is found.
    EXPECT_EQ(model.ItemAt({10, 10}), SelectableItem(below));
    // The line runs at y 5: 2 pixels away still hits it, 4 pixels away does not.
    EXPECT_EQ(model.ItemAt({250, 7}), SelectableItem(line));
    EXPECT_EQ(model.ItemAt({250, 9}), std::nullopt);
    EXPECT_EQ(model.ItemAt({500, 500}), std::nullopt);
}

TEST(FlowModel, ARecordChangeAloneTellsTheViews) {
    // The views draw from a block's record too, so an edit that keeps the caption must reach them.
    FlowModel model;
    const ObjectId block = model.AddObject(Box(0, 0, 90, 32));
    Recorder recorder(model);
    model.SetCustomData(block, "<CtrlNode/>");
    // The geometry is unchanged, yet one objectChanged is sent.
    EXPECT_EQ(recorder.changed, 1);
    EXPECT_EQ(model.Find(block)->customData, "<CtrlNode/>");
    model.Suspend();
    model.SetCustomData(block, "<CtrlNode type=\"1\"/>");
    model.Resume();
    // Under suspension the record change is folded into the single reset.
    EXPECT_EQ(recorder.resets, 1);
}
