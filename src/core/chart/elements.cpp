/*
 * Builds the flowchart objects that each element kind owns. Helper functions fill in FlowObject
 * descriptions, and each element's constructor hands them to OwnedObject members, which add them
 * to the model. An insertion point also joins its rectangle and anchors under its frame and
 * connects them. Destroying an element removes its objects from the model again.
 */
#include "core/chart/elements.h"

#include <type_traits>

#include "core/chart/kind_table.h"
#include "core/text/big5.h"

namespace varnoki::chart {
namespace {

constexpr Rgb kYellow{0xFF, 0xFF, 0x00};
constexpr Rgb kTeal{0x00, 0x80, 0x80};
constexpr Rgb kSpotFill{0xFF, 0xEB, 0xAA};
constexpr Rgb kBlack{0x00, 0x00, 0x00};
constexpr Rgb kWhite{0xFF, 0xFF, 0xFF};

// The bold 16-pixel face of the terminals and blocks.
FontSpec PanelFont(Rgb colour) {
    // Fields other than size, weight and colour keep DefaultFont's values.
    FontSpec font = DefaultFont();
    font.pixelSize = 16;
    font.bold = true;
    font.colour = colour;
    return font;
}

FlowObject PlainObject(int left, int top, int width, int height, ShapeType shape) {
    FlowObject object;
    object.left = left;
    object.top = top;
    object.width = static_cast<std::uint16_t>(width);
    object.height = static_cast<std::uint16_t>(height);
    object.shape = shape;
    return object;
}

FlowObject RaisedObject(int left, int top, int width, int height, ShapeType shape, Rgb fill) {
    FlowObject object = PlainObject(left, top, width, height, shape);
    object.fill = fill;
    object.edge = EdgeStyle::Raised;
    object.edgeSides = kEdgeAllSides;
    return object;
}

FlowObject StartObject() {
    // Static, so the conversion runs once and every start terminal reuses the bytes.
    static const std::string caption = text::Big5("開始").bytes();
    // Objects are made at (0, 0) and placed later by the chain's layout.
    FlowObject object = RaisedObject(0, 0, kElementWidth, kElementHeight, ShapeType::RoundRect, kYellow);
    object.text = caption;
    object.font = PanelFont(kBlack);
    object.tag = kStartShapeCode;
    return object;
}

FlowObject EndObject() {
    // No shape and no outline: only picture 0 is drawn, centred horizontally at the top.
    FlowObject object = PlainObject(0, 0, kElementWidth, kElementHeight, ShapeType::None);
    object.outlineWidth = 0;
    object.picture = 0;
    object.pictureHorizontal = HorizontalPosition::Centre;
    object.pictureVertical = VerticalPosition::Top;
    object.tag = kEndShapeCode;
    return object;
}

FlowObject BlockObject(std::string text, int shapeCode, int picture, std::string record) {
    FlowObject object = RaisedObject(0, 0, kElementWidth, kElementHeight, ShapeType::Rectangle, kTeal);
    object.text = std::move(text);
    object.pictureHorizontal = HorizontalPosition::Left;
    object.pictureVertical = VerticalPosition::Centre;
    object.font = PanelFont(kWhite);
    object.tag = shapeCode;
    object.picture = picture;
    object.customData = std::move(record);
    return object;
}

FlowObject SpotRectangle() {
    // The 40 by 14 rectangle at (25, 9) in a 90 by 32 frame leaves 25 + 25 pixels across and 9 + 9
    // down, so it is centred.
    FlowObject object = RaisedObject(kSpotRectangleLeft, kSpotRectangleTop, 40, 14, ShapeType::Rectangle, kSpotFill);
    object.tag = kSpotShapeCode;
    return object;
}

}  // namespace

void OwnedObject::Release() {
    // After the first call `model_` is null. The member destructor that runs after an explicit
    // Release therefore deletes nothing twice.
    if (!model_) return;
    model_->DeleteObject(id_);
    model_ = nullptr;
}

StartElement::StartElement(FlowModel& chart) : object(chart, StartObject()) {}

EndElement::EndElement(FlowModel& chart) : object(chart, EndObject()) {}

BlockElement::BlockElement(FlowModel& chart, std::string text, int shapeCode, int picture, std::string record)
    : object(chart, BlockObject(std::move(text), shapeCode, picture, std::move(record))) {}

InsertionPoint::InsertionPoint(FlowModel& chart)
    : frame(chart, PlainObject(0, 0, kElementWidth, kElementHeight, ShapeType::None)),
      rectangle(chart, SpotRectangle()),
      // One pixel above the frame, so the line reaches into the element above.
      upperAnchor(chart, PlainObject(kElementWidth / 2, -1, 0, 0, ShapeType::None)),
      lowerAnchor(chart, PlainObject(kElementWidth / 2, kElementHeight, 0, 0, ShapeType::None)) {
    // Making the three objects union members of the frame lets a move of the frame carry them by
    // the same offset.
    chart.AddUnionMember(frame, rectangle);
    chart.AddUnionMember(frame, upperAnchor);
    chart.AddUnionMember(frame, lowerAnchor);
    // The line runs from the upper anchor into the rectangle and on from the rectangle to the
    // lower anchor.
    chart.Connect(upperAnchor, 0, rectangle, 2);
    chart.Connect(rectangle, 10, lowerAnchor, 0);
}

InsertionPoint::~InsertionPoint() {
    // These calls delete the objects in the order the header describes. The members' own
    // destructors run after this body and find nothing left to release.
    upperAnchor.Release();
    lowerAnchor.Release();
    frame.Release();
    rectangle.Release();
}

ObjectId MainObject(const Element& element) {
    return std::visit(
        [](const auto& e) -> ObjectId {
            // `e` is a const reference, so its type is decayed before the comparison.
            if constexpr (std::is_same_v<std::decay_t<decltype(e)>, InsertionPoint>)
                return e.frame;
            else
                return e.object;
        },
        element);
}

}  // namespace varnoki::chart
