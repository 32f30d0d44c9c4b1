/*
 * Builds undo steps from whole chart snapshots. Record and BeginStep capture the state before a
 * change; Push captures the state after it and, when the two differ, pushes a StateStep holding
 * both. current_ tracks the chart's state after the last step, so a matching capture reuses that
 * shared snapshot. A new Record, BeginStep, Undo or Redo first ends any open step, so steps never
 * overlap.
 */
#include "gui/chart/chart_history.h"

#include <QUndoCommand>

#include "core/chart/chart.h"
#include "core/chart/kind_table.h"
#include "core/text/big5.h"

namespace varnoki::gui {
namespace {

// How many steps back a person can go. Each step keeps two states, shared with its neighbours, so a
// long chart costs a few hundred kilobytes a step at worst.
constexpr int kUndoLimit = 200;

QString StepText(const char* verb, const chart::KindRow* kind) {
    if (!kind) return QString::fromUtf8(verb);
    return QStringLiteral("%1「%2」").arg(QString::fromUtf8(verb), text::Big5ToUnicode(kind->caption));
}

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
        // current_ refers to the history's own member, so undo and redo keep it on the snapshot
        // now in the chart for Capture to share.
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
    // When the state equals the last step's, the shared pointer is returned so that neighbouring
    // steps hold one snapshot.
    if (current_ && *current_ == *now) return current_;
    return now;
}

void ChartHistory::Push(const QString& text, State before) {
    State after = Capture();
    // An unchanged state gives no step, e.g. a drag that ended where it began.
    if (*after == *before) return;
    current_ = after;
    stack_.push(new StateStep(chart_, text, std::move(before), std::move(after), current_));
}

bool ChartHistory::Record(const QString& text, const std::function<bool()>& change) {
    EndStep();
    State before = Capture();
    // A change that reports false leaves no step, and its before snapshot is dropped.
    if (!change()) return false;
    Push(text, std::move(before));
    return true;
}

const chart::KindRow* ChartHistory::KindRowOf(chart::ObjectId block) const {
    const chart::FlowObject* object = chart_.Flow().Find(block);
    const std::optional<chart::Kind> kind = object ? chart::KindOf(*object) : std::nullopt;
    return kind ? chart::FindKind(*kind) : nullptr;
}

bool ChartHistory::RecordStep(const char* verb, chart::ObjectId block, const std::function<bool()>& change) {
    return Record(StepText(verb, KindRowOf(block)), change);
}

bool ChartHistory::RecordStep(const char* verb, const chart::KindRow* kind, const std::function<bool()>& change) {
    return Record(StepText(verb, kind), change);
}

void ChartHistory::BeginStep(const char* verb, chart::ObjectId block, const char* goneVerb) {
    EndStep();
    const chart::KindRow* kind = KindRowOf(block);
    open_ = std::make_unique<Open>(
        Open{StepText(verb, kind), goneVerb ? StepText(goneVerb, kind) : QString(), block, Capture()});
}

void ChartHistory::EndStep() {
    if (!open_) return;
    const std::unique_ptr<Open> open = std::move(open_);
    // goneText is empty when no goneVerb was given, so the ordinary name is used whether or not
    // the block remains.
    const bool gone = !open->goneText.isEmpty() && !chart_.IsBlock(open->block);
    Push(gone ? open->goneText : open->text, open->before);
}

void ChartHistory::Undo() {
    EndStep();
    stack_.undo();
}

void ChartHistory::Redo() {
    EndStep();
    stack_.redo();
}

void ChartHistory::Clear() {
    // The open step is dropped, not pushed, since its before state belongs to the chart being
    // replaced.
    open_.reset();
    stack_.clear();
    current_.reset();
}

}  // namespace varnoki::gui
