#pragma once

// A block's parameter in a few characters, for drawing under its caption ("2000", "×4 (B)",
// "A<3 → L1"): what a teacher needs to read the chart without opening each dialog.

#include <QString>
#include <string_view>

#include "core/chart/kind.h"
#include "core/chart/record.h"

namespace varnoki::chart {

// Empty for the kinds whose caption already names everything they do (labels, subroutines,
// expressions, the voice word, the ends) and for a drive or turn mode that does nothing.
QString ParameterText(Kind kind, const Record& record);

// The same from a block's shape code and record text; empty for what is no block and for a record
// that cannot be read.
QString ParameterText(int shapeCode, std::string_view recordText);

}  // namespace varnoki::chart
