#pragma once

// Reaching into a chart's element list by position, as the tests and benchmarks do after laying out a
// chain: insertion points sit at the odd positions, blocks at the even ones after the start.

#include <cstddef>
#include <variant>

#include "core/chart/chart.h"
#include "core/chart/elements.h"

namespace varnoki::test_support {

// The element at `index`, which must be a T: a wrong guess throws std::bad_variant_access.
template <typename T>
const T& ElementAt(const chart::Chart& chart, int index) {
    return std::get<T>(*chart.Elements().at(static_cast<std::size_t>(index)));
}

// The rectangle a click selects on the insertion point at `index`.
chart::ObjectId SpotRectangle(const chart::Chart& chart, int index);

// The shape of the block at `index`.
chart::ObjectId BlockObject(const chart::Chart& chart, int index);

}  // namespace varnoki::test_support
