#include "gui/chart/chart_history.h"

#include <QUndoCommand>

#include "core/chart/chart.h"

namespace varnoki::gui {
namespace {

// How many steps back a person can go. Each step keeps two states, shared with its neighbours, so a
// long chart costs a few hundred kilobytes a step at worst.
constexpr int kUndoLimit = 200;

class StateStep : public QUndoCommand {
public:
    using State = std::shared_ptr<const chart::ChartState>;
    StateStep(chart::Chart& chart, const QString& text, State before, State after, State& current)
        : QUndoCommand(text), chart_(chart), before_(std::move(before)), after_(std::move(after)), current_(current) {}

    void undo() override { Restore(before_); }
    void redo() override {
        // The first redo comes from pushing the step, when the change has been made already.
        if (std::exchange(done_, true)) Restore(after_);
    }

private:
    void Restore(const State& state) {
        chart_.RestoreState(*state);
        current_ = state;
    }

    chart::Chart& chart_;
    State before_;
    State after_;
    State& current_;
    bool done_ = false;
};

}  // namespace

ChartHistory::ChartHistory(chart::Chart& chart, QObject* parent) : QObject(parent), chart_(chart) {
    stack_.setUndoLimit(kUndoLimit);
}

ChartHistory::~ChartHistory() {
    // Emptying the stack announces that nothing can be undone any more, to windows that may be gone.
    stack_.blockSignals(true);
}

ChartHistory::State ChartHistory::Capture() {
    auto now = std::make_shared<const chart::ChartState>(chart_.CaptureState());
    if (current_ && *current_ == *now) return current_;
    return now;
}

void ChartHistory::Push(const QString& text, State before) {
    State after = Capture();
    if (*after == *before) return;
    current_ = after;
    stack_.push(new StateStep(chart_, text, std::move(before), std::move(after), current_));
}

bool ChartHistory::Record(const QString& text, const std::function<bool()>& change) {
    End();
    State before = Capture();
    if (!change()) return false;
    Push(text, std::move(before));
    return true;
}

void ChartHistory::Begin(const QString& text) {
    End();
    open_ = std::make_unique<Open>(Open{text, Capture()});
}

void ChartHistory::End(const QString& text) {
    if (!open_) return;
    const std::unique_ptr<Open> open = std::move(open_);
    Push(text.isEmpty() ? open->text : text, open->before);
}

void ChartHistory::Undo() {
    End();
    stack_.undo();
}

void ChartHistory::Redo() {
    End();
    stack_.redo();
}

void ChartHistory::Clear() {
    open_.reset();
    stack_.clear();
    current_.reset();
}

}  // namespace varnoki::gui
