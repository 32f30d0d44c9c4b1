#pragma once

#include <QObject>
#include <QUndoStack>
#include <functional>
#include <memory>

#include "core/chart/chart_state.h"

namespace varnoki::chart {
class Chart;
}

namespace varnoki::gui {

// Undo and redo for the chart. Every change is one step holding the chart's state from before and
// from after it, so that undo and redo put back exactly what was there: records, texts, heights,
// where each object stands, and the selection. Whether the document has changed is still decided
// by comparing it with the saved one, never by this history.
class ChartHistory : public QObject {
    Q_OBJECT
public:
    explicit ChartHistory(chart::Chart& chart, QObject* parent = nullptr);
    ~ChartHistory() override;

    QUndoStack& Stack() { return stack_; }

    // Runs `change`; when it says it changed the chart (true), that becomes one step named `text`.
    bool Record(const QString& text, const std::function<bool()>& change);
    // For a change that lasts over several events (a drag, a dialog): Begin before the first bit of
    // it, End after the last, naming the step anew when `text` is given. A change that left the chart
    // as it was leaves no step.
    void Begin(const QString& text);
    void End(const QString& text = {});

    void Undo();
    void Redo();
    // Forgets every step (a new or opened chart).
    void Clear();

private:
    using State = std::shared_ptr<const chart::ChartState>;
    // The state now, sharing the one the last step ended in when nothing has changed since.
    State Capture();
    void Push(const QString& text, State before);

    chart::Chart& chart_;
    QUndoStack stack_;
    State current_;  // the state the chart was left in by the last step done, undone or redone
    struct Open {
        QString text;
        State before;
    };
    std::unique_ptr<Open> open_;
};

}  // namespace varnoki::gui
