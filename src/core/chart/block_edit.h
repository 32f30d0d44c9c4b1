#pragma once

// A block's parameter edit without its dialog: what the dialog is loaded with, and what OK does to
// the block. The shape code decides the kind; the record's own type attribute is never asked.

#include <optional>
#include <string_view>
#include <vector>

#include "core/chart/chart.h"
#include "core/chart/kind_table.h"

namespace varnoki::chart {

struct BlockEditStart {
    const KindRow* kindRow;
    std::vector<FieldValue> values;  // one per field of the kind, in record order
};

// For a block of the chart: its kind and its fields as the record holds them. An empty record is
// replaced by the kind's default at once (it stays whatever the dialog does). Kinds without fields
// read nothing. nullopt for anything that is no block. Raises xml::ParseError, leaving the record as
// it was, when the record cannot be read.
std::optional<BlockEditStart> BeginBlockEdit(Chart& chart, ObjectId block);

// OK: rewrites the record of the block from `values` (a CtrlNode of the kind with exactly its
// fields, in record order, then the note the block had; anything else the record held is gone); for
// the kinds whose text shows a parameter, sets text and height from `shownText` (the control's text,
// Big5) and lays the chain out.
void ApplyBlockEdit(Chart& chart, ObjectId block, const KindRow& kindRow, const std::vector<FieldValue>& values,
                    std::string_view shownText);

}  // namespace varnoki::chart
