#pragma once

// What a chart shows of its blocks' notes: a small folded corner on every block that has one, and,
// when the look asks for notes, each note in a callout in a column right of the chain (beyond where
// the flow lines go), tied to its block by a dotted line.

#include <QRect>
#include <QString>
#include <vector>

#include "draw/chart_look.h"

class QPainter;

namespace varnoki::chart {
class Chart;
}

namespace varnoki::draw {

struct NoteCallout {
    QRect block;   // the block's rectangle
    QRect box;     // the callout's
    QString text;  // the note as it is shown
};

// The callouts of the chart's notes, top to bottom, in a column right of the flow lines the look
// draws; each starts level with its block, or below the one before when that reaches further down,
// so that none covers another.
std::vector<NoteCallout> LayOutNoteCallouts(const chart::Chart& chart, ChartLook look);

// The area the callouts take (empty without notes or when the look shows none).
QRect NoteCalloutExtent(const chart::Chart& chart, ChartLook look);

// The marks and, when the look asks for them, the callouts that reach into `area`.
void PaintNotes(QPainter& painter, const chart::Chart& chart, QRect area, ChartLook look);

}  // namespace varnoki::draw
