#pragma once

#include <QObject>
#include <QUndoStack>
#include <functional>
#include <memory>

#include "core/chart/chart_state.h"
#include "core/chart/flow_object.h"

namespace varnoki::chart {
class Chart;
struct KindRow;
}  // namespace varnoki::chart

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

    // Runs `change`; when it says it changed the chart (true), that becomes one step named for what
    // was done to which block, as the undo and redo commands show it: "剪切「直行」".
    bool RecordStep(const char* verb, chart::ObjectId block, const std::function<bool()>& change);
    // The same for a block that is not in the chart until the change: named for its kind.
    bool RecordStep(const char* verb, const chart::KindRow* kind, const std::function<bool()>& change);
    // For a change that lasts over several events (a drag, a dialog): Begin before the first bit of
    // it, End after the last. When `block` has gone by then, the step is named `goneVerb` instead.
    // A change that left the chart as it was leaves no step.
    void BeginStep(const char* verb, chart::ObjectId block, const char* goneVerb = nullptr);
    void EndStep();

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
    const chart::KindRow* KindRowOf(chart::ObjectId block) const;
    bool Record(const QString& text, const std::function<bool()>& change);

    struct Open {
        QString text;
        QString goneText;  // when the block is gone at the end; empty when that is no other step
        chart::ObjectId block;
        State before;
    };
    std::unique_ptr<Open> open_;
};

}  // namespace varnoki::gui
