#include "draw/note_marks.h"

#include <QFontMetrics>
#include <QPainter>
#include <QPolygon>
#include <algorithm>
#include <optional>
#include <string>
#include <unordered_map>

#include "core/chart/block_note.h"
#include "core/chart/chart.h"
#include "core/chart/elements.h"
#include "core/text/big5.h"
#include "draw/flow_lines.h"
#include "draw/fonts.h"

namespace varnoki::draw {
namespace {

// Right of the chain, with room for a few flow lines between.
constexpr int kCalloutLeft = chart::kChainLeft + chart::kElementWidth + 96;
constexpr int kCalloutWidth = 168;
constexpr int kCalloutPadding = 4;
constexpr int kCalloutGap = 4;
constexpr int kCalloutMaxLines = 6;
constexpr int kCalloutFontPixels = 12;
constexpr int kMarkSize = 8;
constexpr int kTextFlags = Qt::TextWordWrap | Qt::TextExpandTabs;

const QColor kNotePaper(255, 246, 176);
const QColor kNoteEdge(166, 124, 0);

QFont CalloutFont() { return MingFont(kCalloutFontPixels); }

struct CalloutText {
    QString text;
    int height;  // of the box
};

// The callout a block's record gives; nothing when it holds no note. Laying a note's text out is the
// dear part of a repaint with many notes, and a record gives the same callout each time, so the
// callouts of noted records are kept (all drawing happens on one thread).
std::optional<CalloutText> CalloutOf(const std::string& record) {
    constexpr std::size_t kKept = 8192;
    static std::unordered_map<std::string, CalloutText> kept;
    if (const auto found = kept.find(record); found != kept.end()) return found->second;
    const std::string note = chart::NoteOfRecord(record);
    if (note.empty()) return std::nullopt;
    if (kept.size() >= kKept) kept.clear();
    QString text = text::Big5ToUnicode(text::Big5View(note));
    text.replace(QStringLiteral("\r\n"), QStringLiteral("\n"));
    const QFontMetrics metrics(CalloutFont());
    const int tallest = kCalloutMaxLines * metrics.lineSpacing();
    const QRect bounds(0, 0, kCalloutWidth - 2 * kCalloutPadding, tallest * 4);
    const int textHeight = std::min(tallest, metrics.boundingRect(bounds, kTextFlags, text).height());
    return kept.emplace(record, CalloutText{std::move(text), textHeight + 2 * kCalloutPadding}).first->second;
}

// The folded corner at the block's top right: a flap of note paper turned down over the block.
void PaintMark(QPainter& painter, QRect block) {
    const int right = block.right(), top = block.top();
    const QPolygon flap{QPoint(right - kMarkSize, top), QPoint(right, top + kMarkSize),
                        QPoint(right - kMarkSize, top + kMarkSize)};
    painter.setPen(QPen(kNoteEdge, 1));
    painter.setBrush(kNotePaper);
    painter.drawPolygon(flap);
}

void PaintCallout(QPainter& painter, const NoteCallout& callout) {
    const QPoint from(callout.block.right() + 1, callout.block.center().y());
    const QPoint to(callout.box.left(), std::min(callout.box.top() + kCalloutPadding + 6, callout.box.bottom()));
    painter.setPen(QPen(kNoteEdge, 1, Qt::DotLine));
    painter.drawLine(from, to);
    painter.setPen(QPen(kNoteEdge, 1));
    painter.setBrush(kNotePaper);
    painter.drawRect(callout.box.adjusted(0, 0, -1, -1));
    painter.setPen(Qt::black);
    painter.setFont(CalloutFont());
    const QRect inside = callout.box.adjusted(kCalloutPadding, kCalloutPadding, -kCalloutPadding, -kCalloutPadding);
    painter.save();
    painter.setClipRect(inside);
    painter.drawText(inside, kTextFlags, callout.text);
    painter.restore();
}

}  // namespace

std::vector<NoteCallout> LayOutNoteCallouts(const chart::Chart& chart, ChartLook look) {
    std::vector<NoteCallout> callouts;
    // Beyond the flow lines' lanes when they are drawn, however many there are.
    const int column = look.flowLines
                           ? std::max(kCalloutLeft, FlowLinesExtent(FlowLinesOf(chart)).right() + 1 + kCalloutGap * 2)
                           : kCalloutLeft;
    int below = 0;
    for (const chart::BlockEntry& entry : chart.Blocks()) {
        const chart::FlowObject* object = chart.Flow().Find(entry.object);
        const std::optional<CalloutText> callout = object ? CalloutOf(object->customData) : std::nullopt;
        if (!callout) continue;
        const QRect block = object->Rect();
        // A block dragged far to the right keeps its callout beside it.
        const int left = std::max(column, block.right() + 1 + kCalloutGap * 4);
        const int top = std::max(block.top(), below);
        const QRect box(left, top, kCalloutWidth, callout->height);
        below = box.bottom() + 1 + kCalloutGap;
        callouts.push_back({block, box, callout->text});
    }
    return callouts;
}

QRect NoteCalloutExtent(const chart::Chart& chart, ChartLook look) {
    QRect extent;
    if (!look.notes) return extent;
    for (const NoteCallout& callout : LayOutNoteCallouts(chart, look)) extent |= callout.box;
    return extent;
}

void PaintNotes(QPainter& painter, const chart::Chart& chart, QRect area, ChartLook look) {
    painter.save();
    for (const chart::BlockEntry& entry : chart.Blocks()) {
        const chart::FlowObject* object = chart.Flow().Find(entry.object);
        if (object && object->Rect().intersects(area) && CalloutOf(object->customData))
            PaintMark(painter, object->Rect());
    }
    if (look.notes) {
        for (const NoteCallout& callout : LayOutNoteCallouts(chart, look)) {
            const QRect reach = callout.box | QRect(callout.block.topRight(), callout.box.bottomLeft()).normalized();
            if (reach.intersects(area)) PaintCallout(painter, callout);
        }
    }
    painter.restore();
}

}  // namespace varnoki::draw
