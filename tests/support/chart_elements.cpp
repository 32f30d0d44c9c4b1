/*
 * Turns a position in the chart's element list into an object id, through ElementAt, which throws
 * when that position holds the other kind of element.
 */
#include "chart_elements.h"

namespace varnoki::test_support {

chart::ObjectId SpotRectangle(const chart::Chart& chart, int index) {
    return ElementAt<chart::InsertionPoint>(chart, index).rectangle.id();
}

chart::ObjectId BlockObject(const chart::Chart& chart, int index) {
    return ElementAt<chart::BlockElement>(chart, index).object.id();
}

}  // namespace varnoki::test_support
