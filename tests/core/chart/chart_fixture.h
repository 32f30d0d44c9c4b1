#pragma once

#include <QCoreApplication>
#include <string>

#include "chart_elements.h"
#include "core/chart/chart.h"

// The queued reselection after a removal needs an event loop to run in.
inline void ProcessEvents() {
    static int argc = 1;
    static char name[] = "test_chart";
    static char* argv[] = {name, nullptr};
    static QCoreApplication app(argc, argv);
    QCoreApplication::processEvents();
}

// The element list as letters: S start, E end, P insertion point, B block.
inline std::string Shape(const varnoki::chart::Chart& chart) {
    using namespace varnoki::chart;
    std::string letters;
    for (const ElementPtr& element : chart.Elements()) {
        letters += std::visit(
            [](const auto& e) {
                using T = std::decay_t<decltype(e)>;
                if constexpr (std::is_same_v<T, StartElement>) return 'S';
                if constexpr (std::is_same_v<T, EndElement>) return 'E';
                if constexpr (std::is_same_v<T, InsertionPoint>) return 'P';
                return 'B';
            },
            *element);
    }
    return letters;
}

using varnoki::test_support::BlockObject;
using varnoki::test_support::ElementAt;
using varnoki::test_support::SpotRectangle;

inline QPoint TopLeft(const varnoki::chart::Chart& chart, varnoki::chart::ObjectId id) {
    const varnoki::chart::FlowObject* object = chart.Flow().Find(id);
    return object ? QPoint(object->left, object->top) : QPoint(-9999, -9999);
}
