/*
 * Paints a chart in layers: connections, then optional flow lines, then each block's shape,
 * picture and caption, and finally notes, so later layers lie over earlier ones. ChartExtent and
 * ChartCanvasSize give the area this drawing needs. Connections and blocks are skipped when Grown
 * of their rectangle misses the area being painted. Blocks pick pictures from pictures_ by number,
 * and the constructor loads just one. Steps that change pen, brush, font or render hints save and
 * restore the painter, so nothing leaks into the next item.
 */
#include "draw/chart_painter.h"

#include <QIcon>
#include <QPainter>
#include <algorithm>

#include "core/chart/chart.h"
#include "core/text/big5.h"
#include "draw/caption_layout.h"
#include "draw/chart_glance.h"
#include "draw/flow_lines.h"
#include "draw/fonts.h"
#include "draw/note_marks.h"
#include "draw/parameter_strip.h"

namespace varnoki::draw {
namespace {

QColor ToColor(chart::Rgb rgb) { return QColor(rgb.red, rgb.green, rgb.blue); }

// An enum value outside the listed cases adds no flag for that axis.
Qt::Alignment ToAlignment(chart::HorizontalPosition horizontal, chart::VerticalPosition vertical) {
    Qt::Alignment alignment;
    switch (horizontal) {
        case chart::HorizontalPosition::Left:
            alignment |= Qt::AlignLeft;
            break;
        case chart::HorizontalPosition::Centre:
            alignment |= Qt::AlignHCenter;
            break;
        case chart::HorizontalPosition::Right:
            alignment |= Qt::AlignRight;
            break;
    }
    switch (vertical) {
        case chart::VerticalPosition::Top:
            alignment |= Qt::AlignTop;
            break;
        case chart::VerticalPosition::Centre:
            alignment |= Qt::AlignVCenter;
            break;
        case chart::VerticalPosition::Bottom:
            alignment |= Qt::AlignBottom;
            break;
    }
    return alignment;
}

// A raised three-dimensional edge: light on the top and left, dark on the bottom and right.
void PaintRaisedEdge(QPainter& painter, QRect rect, std::uint8_t sides) {
    // Translucent, so the fill colour shows through and the bands tint the fill rather than cover
    // it.
    const QColor light(255, 255, 255, 200), dark(0, 0, 0, 150);
    // right() and bottom() are the last pixel inside the rect, so b - 1 with height 2 covers the
    // last two rows. For a 10×10 rect at 0,0, the dark bottom band is rows 8 and 9.
    const int l = rect.left(), t = rect.top(), r = rect.right(), b = rect.bottom();
    // Each side is drawn only when its bit is set. Where a light band meets a dark one, the dark
    // band is painted later and lies on top.
    if (sides & chart::kEdgeTop) painter.fillRect(QRect(l, t, rect.width(), 2), light);
    if (sides & chart::kEdgeLeft) painter.fillRect(QRect(l, t, 2, rect.height()), light);
    if (sides & chart::kEdgeBottom) painter.fillRect(QRect(l, b - 1, rect.width(), 2), dark);
    if (sides & chart::kEdgeRight) painter.fillRect(QRect(r - 1, t, 2, rect.height()), dark);
}

}  // namespace

QRect ChartExtent(const chart::Chart& chart, ChartLook look) {
    QRect extent;
    // Starting from a null QRect works, because uniting with a null rectangle gives the other
    // operand.
    for (const chart::FlowObject& object : chart.Flow().Objects()) extent |= object.Rect();
    if (look.flowLines) extent |= FlowLinesExtent(FlowLinesOf(chart));
    return extent | NoteCalloutExtent(chart, look);
}

QSize ChartCanvasSize(QRect extent) {
    // right() + 1 is the first pixel past the extent, so an extent ending at x = 199 gives a width
    // of 200 + kChartMargin. An empty extent gives the margin alone. The canvas always starts at
    // 0,0.
    return {std::max(0, extent.right() + 1) + kChartMargin, std::max(0, extent.bottom() + 1) + kChartMargin};
}

ChartPainter::ChartPainter(qreal pixelRatio) {
    // Picture number 0. It is rendered at the device pixel ratio so it stays sharp on high-density
    // screens.
    pictures_.push_back(QIcon(QStringLiteral(":/robot.svg")).pixmap(QSize(32, 31), pixelRatio));
}

void ChartPainter::PaintChart(QPainter& painter, const chart::Chart& chart, QRect area,
                              std::optional<chart::SelectableItem> selection, ChartLook look) const {
    const chart::FlowModel& model = chart.Flow();
    for (const chart::Connection& connection : model.Connections()) {
        const QLine line = model.ConnectionLine(connection);
        // normalized() orders the corners of a connection that runs right to left or upwards
        // before the rectangle is grown.
        if (Grown(QRect(line.p1(), line.p2()).normalized()).intersects(area))
            PaintConnection(painter, line, selection == chart::SelectableItem{connection.id});
    }
    // Flow lines go before the blocks, so a block covers any line that crosses it.
    if (look.flowLines) PaintFlowLines(painter, FlowLinesOf(chart), area);
    // The glance is fetched only when parameters are shown. The reference stays valid until the
    // next GlanceOf call on this thread.
    const ChartGlance* glance = look.parameters ? &GlanceOf(chart) : nullptr;
    // Gives an empty string when parameters are off or the block has no entry, and PaintText then
    // draws no strip.
    const auto parameterOf = [&](chart::ObjectId id) {
        if (!glance) return QString();
        const auto found = glance->parameters.find(id);
        return found == glance->parameters.end() ? QString() : found->second.text;
    };
    for (const chart::FlowObject& object : model.Objects()) {
        if (Grown(object.Rect()).intersects(area))
            PaintObject(painter, object, selection == chart::SelectableItem{object.id}, parameterOf(object.id));
    }
    PaintNotes(painter, chart, area, look);
}

void ChartPainter::PaintObject(QPainter& painter, const chart::FlowObject& object, bool selected,
                               const QString& parameter) const {
    // Order matters: the caption lies over the picture, both lie over the fill, and the selection
    // frame comes last.
    PaintShape(painter, object);
    PaintPicture(painter, object);
    PaintText(painter, object, parameter);
    if (selected) {
        painter.save();
        painter.setPen(QPen(Qt::black, 1, Qt::DashLine));
        painter.setBrush(Qt::NoBrush);
        // A 1-pixel drawRect covers one pixel past right() and bottom(). With this adjustment the
        // dashed frame lies one pixel clear of the block on every side.
        painter.drawRect(object.Rect().adjusted(-2, -2, 1, 1));
        painter.restore();
    }
}

void ChartPainter::PaintShape(QPainter& painter, const chart::FlowObject& object) const {
    const QRect rect = object.Rect();
    if (rect.isEmpty()) return;
    painter.save();
    switch (object.shape) {
        case chart::ShapeType::None:
            break;
        case chart::ShapeType::Rectangle:
            painter.fillRect(rect, ToColor(object.fill));
            // A raised edge replaces the outline, so outlineWidth is then ignored.
            if (object.edge == chart::EdgeStyle::Raised)
                PaintRaisedEdge(painter, rect, object.edgeSides);
            else if (object.outlineWidth > 0)
                painter.setPen(QPen(Qt::black, object.outlineWidth)), painter.drawRect(rect.adjusted(0, 0, -1, -1));
            break;
        case chart::ShapeType::RoundRect:
            // Antialiasing is needed so the rounded corners come out smooth.
            painter.setRenderHint(QPainter::Antialiasing);
            painter.setBrush(ToColor(object.fill));
            painter.setPen(object.outlineWidth > 0 ? QPen(Qt::black, object.outlineWidth) : Qt::NoPen);
            // Corners rounded with an ellipse half the object's width and height.
            painter.drawRoundedRect(QRectF(rect).adjusted(0.5, 0.5, -0.5, -0.5), rect.width() / 4.0,
                                    rect.height() / 4.0);
            break;
    }
    painter.restore();
}

void ChartPainter::PaintPicture(QPainter& painter, const chart::FlowObject& object) const {
    // A negative or too large picture number draws nothing.
    if (object.picture < 0 || object.picture >= static_cast<int>(pictures_.size())) return;
    const QPixmap& picture = pictures_[static_cast<std::size_t>(object.picture)];
    // deviceIndependentSize divides out the pixel ratio, so the image takes 32×31 logical pixels
    // on any screen.
    const QSize size = picture.deviceIndependentSize().toSize();
    const QRect rect = object.Rect();
    QRect place(QPoint(), size);
    switch (object.pictureHorizontal) {
        case chart::HorizontalPosition::Left:
            place.moveLeft(rect.left() + 2);
            break;
        case chart::HorizontalPosition::Centre:
            // The +1 balances the centring. For a rect spanning 0 to 39, center().x() is 19, and a
            // 32-wide picture starts at 19 - 16 + 1 = 4, leaving 4 pixels on each side.
            place.moveLeft(rect.center().x() - size.width() / 2 + 1);
            break;
        case chart::HorizontalPosition::Right:
            place.moveRight(rect.right() - 2);
            break;
    }
    switch (object.pictureVertical) {
        case chart::VerticalPosition::Top:
            place.moveTop(rect.top());
            break;
        case chart::VerticalPosition::Centre:
            place.moveTop(rect.center().y() - size.height() / 2 + 1);
            break;
        case chart::VerticalPosition::Bottom:
            place.moveBottom(rect.bottom());
            break;
    }
    painter.drawPixmap(place, picture);
}

void ChartPainter::PaintText(QPainter& painter, const chart::FlowObject& object, const QString& parameter) const {
    // A block without caption text draws nothing here, not even its parameter.
    if (object.text.empty()) return;
    painter.save();
    const QFont font = MingFont(object.font.pixelSize, object.font.bold);
    painter.setFont(font);
    painter.setPen(ToColor(object.font.colour));
    // Two pixels of padding on the left and right only; the full height stays available.
    QRect box = object.Rect().adjusted(2, 0, -2, 0);
    if (!parameter.isEmpty()) {
        // The parameter takes the bottom of the block, above its raised edge; the caption the rest.
        const int strip = ParameterHeight();
        // With a strip height of 14 and a box bottom of 59, the strip covers rows 44 to 57. This
        // leaves rows 58 and 59 for the raised edge's bottom band.
        PaintParameter(painter, QRect(box.left(), box.bottom() - 1 - strip, box.width(), strip), parameter);
        box.setBottom(box.bottom() - 1 - strip);
    }
    // Captions are stored as Big5 bytes and are converted to Unicode before layout.
    const CaptionLayout caption = LayOutCaption(text::Big5ToUnicode(text::Big5View(object.text)), font, box.size());
    const int height = static_cast<int>(caption.lines.size()) * caption.lineHeight;
    int top = box.top();
    switch (object.textVertical) {
        case chart::VerticalPosition::Top:
            break;
        case chart::VerticalPosition::Centre:
            // For a 40-pixel box and two 16-pixel lines, top moves down (40 - 32) / 2 = 4. A
            // caption taller than the box gives a negative offset and moves up.
            top += (box.height() - height) / 2;
            break;
        case chart::VerticalPosition::Bottom:
            // bottom() + 1 is one past the last row, so the last line ends exactly on the box's
            // bottom row.
            top = box.bottom() + 1 - height;
            break;
    }
    // Each line gets its own rectangle one line high, so only the horizontal alignment comes from
    // the block. Vertical placement was already done by moving top.
    const Qt::Alignment alignment = ToAlignment(object.textHorizontal, chart::VerticalPosition::Centre);
    for (const QString& line : caption.lines) {
        painter.drawText(QRect(box.left(), top, box.width(), caption.lineHeight), alignment, line);
        top += caption.lineHeight;
    }
    painter.restore();
}

void ChartPainter::PaintConnection(QPainter& painter, QLine line, bool selected) const {
    painter.save();
    // A selected connection is drawn in blue; the pen stays one pixel wide either way.
    painter.setPen(QPen(selected ? QColor(Qt::blue) : QColor(Qt::black), 1));
    painter.drawLine(line);
    painter.restore();
}

}  // namespace varnoki::draw
