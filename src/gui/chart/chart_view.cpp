#include "gui/chart/chart_view.h"

#include <QApplication>
#include <QContextMenuEvent>
#include <QKeyEvent>
#include <QMenu>
#include <QMouseEvent>
#include <QPaintEvent>
#include <QPainter>
#include <QScrollBar>
#include <QToolTip>
#include <QWheelEvent>
#include <algorithm>
#include <cmath>

#include "core/chart/block_note.h"
#include "core/chart/chart.h"
#include "core/codegen/block_summary.h"
#include "core/text/big5.h"
#include "gui/chart/run_marks.h"
#include "gui/chart/zoom_steps.h"
#include "gui/common/main_window_names.h"

namespace varnoki::gui {
namespace {

const QColor kSkyBlue(0xA6, 0xCA, 0xF0);
constexpr int kElementRow = chart::kElementHeight;

QRect Grown(QRect rect) { return draw::ChartPainter::Grown(rect); }

QRect LineRect(QLine line) { return Grown(QRect(line.p1(), line.p2()).normalized()); }

}  // namespace

ChartView::ChartView(chart::Chart& chart, QWidget* parent)
    : QAbstractScrollArea(parent), chart_(chart), model_(chart.Flow()) {
    setObjectName(QLatin1String(kChartView));
    setFocusPolicy(Qt::StrongFocus);
    viewport()->setAutoFillBackground(true);
    QPalette colours = viewport()->palette();
    colours.setColor(QPalette::Window, kSkyBlue);
    viewport()->setPalette(colours);
    viewport()->setBackgroundRole(QPalette::Window);

    using chart::FlowModel;
    connect(&model_, &FlowModel::objectAdded, this, [this](chart::ObjectId id) {
        if (const auto* object = model_.Find(id)) UpdateChartRect(Grown(object->Rect()));
        UpdateScrollRange();
    });
    connect(&model_, &FlowModel::objectRemoved, this, [this](chart::ObjectId, QRect lastRect) {
        UpdateChartRect(Grown(lastRect));
        UpdateScrollRange();
    });
    connect(&model_, &FlowModel::objectChanged, this, &ChartView::OnObjectChanged);
    connect(&model_, &FlowModel::connectionAdded, this, [this](chart::ConnectionId id) {
        if (const auto* connection = model_.FindConnection(id))
            UpdateChartRect(LineRect(model_.ConnectionLine(*connection)));
    });
    connect(&model_, &FlowModel::connectionRemoved, this,
            [this](chart::ConnectionId, QLine lastLine) { UpdateChartRect(LineRect(lastLine)); });
    connect(&model_, &FlowModel::connectionChanged, this, [this](chart::ConnectionId id, QLine oldLine) {
        if (const auto* connection = model_.FindConnection(id))
            OnConnectionMoved(oldLine, model_.ConnectionLine(*connection));
    });
    connect(&model_, &FlowModel::selectionChanged, this, [this] {
        // The old and the new selection are both somewhere; their marks are small, but finding the
        // old one would need history. A selection change is rare enough to repaint what shows.
        viewport()->update();
    });
    connect(&model_, &FlowModel::makeVisibleRequested, this, &ChartView::EnsureVisible);
    connect(&model_, &FlowModel::layoutReset, this, [this] {
        // The whole chart was rebuilt (an undo, a paste, a removal): a drag in progress has lost its
        // ground.
        StopDrag();
        UpdateScrollRange();
        viewport()->update();
    });
    UpdateScrollRange();
}

QPoint ChartView::ToViewport(QPoint chartPoint) const {
    return (QPointF(chartPoint) * Scale()).toPoint() -
           QPoint(horizontalScrollBar()->value(), verticalScrollBar()->value());
}

QPoint ChartView::ToChart(QPoint viewportPoint) const {
    const QPointF content = viewportPoint + QPoint(horizontalScrollBar()->value(), verticalScrollBar()->value());
    return {static_cast<int>(std::floor(content.x() / Scale())), static_cast<int>(std::floor(content.y() / Scale()))};
}

QRect ChartView::ToViewport(QRect chartRect) const {
    const QRectF scaled(QPointF(chartRect.topLeft()) * Scale(), QSizeF(chartRect.size()) * Scale());
    // Rounded outwards, and a pixel more for antialiased edges that reach into the next one.
    return scaled.toAlignedRect()
        .adjusted(-1, -1, 1, 1)
        .translated(-QPoint(horizontalScrollBar()->value(), verticalScrollBar()->value()));
}

void ChartView::UpdateChartRect(QRect chartRect) { viewport()->update(ToViewport(chartRect)); }

void ChartView::OnObjectChanged(chart::ObjectId id, QRect oldRect) {
    if (look_.flowLines || look_.notes) {
        // A changed record or a moved block can move any line and the lanes' room, and a block's
        // note or place the callouts of every block below it.
        UpdateScrollRange();
        viewport()->update();
        return;
    }
    UpdateChartRect(Grown(oldRect));
    if (const auto* object = model_.Find(id)) {
        UpdateChartRect(Grown(object->Rect()));
        if (!extent_.contains(object->Rect())) UpdateScrollRange();
    }
}

void ChartView::OnConnectionMoved(QLine oldLine, QLine newLine) {
    UpdateChartRect(LineRect(oldLine));
    UpdateChartRect(LineRect(newLine));
}

void ChartView::UpdateScrollRange() {
    extent_ = draw::ChartExtent(chart_, look_);
    const QSize content = (QSizeF(draw::ChartCanvasSize(extent_)) * Scale()).toSize();
    const QSize area = viewport()->size();
    horizontalScrollBar()->setRange(0, std::max(0, content.width() - area.width()));
    verticalScrollBar()->setRange(0, std::max(0, content.height() - area.height()));
    horizontalScrollBar()->setPageStep(area.width());
    verticalScrollBar()->setPageStep(area.height());
    // A wheel notch scrolls three steps: about three block rows.
    const int row = std::max(1, static_cast<int>(kElementRow * Scale()));
    horizontalScrollBar()->setSingleStep(row);
    verticalScrollBar()->setSingleStep(row);
}

void ChartView::SetZoom(int percent) {
    percent = std::clamp(percent, kZoomSteps.front(), kZoomSteps.back());
    if (percent == zoom_) return;
    zoom_ = percent;
    UpdateScrollRange();
    viewport()->update();
    EnsureVisible(model_.SelectedObject());
    emit zoomChanged(zoom_);
}

void ChartView::ZoomBy(int steps) { SetZoom(SteppedZoom(zoom_, steps)); }

void ChartView::ShowFromTop() {
    horizontalScrollBar()->setValue(0);
    verticalScrollBar()->setValue(0);
    EnsureVisible(model_.SelectedObject());
}

void ChartView::EnsureVisible(chart::ObjectId id) {
    const chart::FlowObject* object = model_.Find(id);
    if (!object) return;
    UpdateScrollRange();
    // Compared where the view shows them, scaled.
    QRect wanted = ToViewport(Grown(object->Rect()));
    // Below a block lies where the next one goes: show it too when both fit, so appending block
    // after block needs no scrolling.
    if (const chart::FlowObject* next = model_.Find(chart_.SpotRectangleAfter(id))) {
        const QRect both = wanted | ToViewport(Grown(next->Rect()));
        if (both.height() <= viewport()->height()) wanted = both;
    }
    const QRect shown = viewport()->rect();
    QScrollBar* vertical = verticalScrollBar();
    if (wanted.top() < shown.top())
        vertical->setValue(vertical->value() + wanted.top());
    else if (wanted.bottom() > shown.bottom())
        vertical->setValue(vertical->value() + wanted.bottom() - shown.bottom());
    QScrollBar* horizontal = horizontalScrollBar();
    if (wanted.left() < shown.left())
        horizontal->setValue(horizontal->value() + wanted.left());
    else if (wanted.right() > shown.right())
        horizontal->setValue(horizontal->value() + wanted.right() - shown.right());
}

QString ChartView::ToolTipAt(QPoint viewportPoint) const {
    const std::optional<chart::SelectableItem> hit = model_.ItemAt(ToChart(viewportPoint));
    if (!hit || !std::holds_alternative<chart::ObjectId>(*hit)) return {};
    const chart::ObjectId id = std::get<chart::ObjectId>(*hit);
    const chart::FlowObject* object = model_.Find(id);
    if (!object || !chart_.IsBlock(id)) return {};
    // The pupil's note, when there is one, says why the block is there: above what it does.
    QString note = text::Big5ToUnicode(text::Big5View(chart::NoteOfObject(*object)));
    note.replace(QStringLiteral("\r\n"), QStringLiteral("\n"));
    return text::Big5ToUnicode(text::Big5View(object->text)) + QLatin1Char('\n') +
           (note.isEmpty() ? note : note + QLatin1Char('\n')) +
           codegen::StatementSummary(object->tag, object->customData);
}

bool ChartView::viewportEvent(QEvent* event) {
    if (event->type() == QEvent::ToolTip) {
        const auto* help = static_cast<QHelpEvent*>(event);
        const QString tip = ToolTipAt(help->pos());
        if (tip.isEmpty())
            QToolTip::hideText();
        else
            QToolTip::showText(help->globalPos(), tip, viewport());
        return true;
    }
    return QAbstractScrollArea::viewportEvent(event);
}

void ChartView::resizeEvent(QResizeEvent* event) {
    QAbstractScrollArea::resizeEvent(event);
    UpdateScrollRange();
}

void ChartView::scrollContentsBy(int dx, int dy) { viewport()->scroll(dx, dy); }

void ChartView::paintEvent(QPaintEvent* event) {
    QPainter painter(viewport());
    painter.translate(-horizontalScrollBar()->value(), -verticalScrollBar()->value());
    painter.scale(Scale(), Scale());
    const QRect dirty = painter.worldTransform().inverted().mapRect(QRectF(event->rect())).toAlignedRect();
    painter_.PaintChart(painter, chart_, dirty, model_.Selection(), look_);
    PaintRunMarks(painter, model_, running_, breakpoints_);
}

void ChartView::SetLook(draw::ChartLook look) {
    if (look == look_) return;
    look_ = look;
    UpdateScrollRange();
    viewport()->update();
}

void ChartView::SetRunMarks(chart::ObjectId running, std::vector<chart::ObjectId> breakpoints) {
    if (running == running_ && breakpoints == breakpoints_) return;
    const auto area = [this](chart::ObjectId id) {
        const chart::FlowObject* object = model_.Find(id);
        return object ? RunMarkArea(object->Rect()) : QRect();
    };
    UpdateChartRect(area(running_));
    UpdateChartRect(area(running));
    for (chart::ObjectId id : breakpoints_) UpdateChartRect(area(id));
    for (chart::ObjectId id : breakpoints) UpdateChartRect(area(id));
    running_ = running;
    breakpoints_ = std::move(breakpoints);
}

void ChartView::mousePressEvent(QMouseEvent* event) {
    if (event->button() != Qt::LeftButton) return;
    const QPoint point = ToChart(event->position().toPoint());
    const std::optional<chart::SelectableItem> hit = model_.ItemAt(point);
    dragStart_.reset();
    if (!hit) {
        for (const chart::BlockEntry& block : chart_.Blocks()) {
            const chart::FlowObject* object = model_.Find(block.object);
            if (object && point.x() < object->left && point.y() >= object->top &&
                point.y() < object->top + object->height) {
                emit marginClicked(block.object);
                break;
            }
        }
        model_.ClearSelection();
        return;
    }
    // The model's filter decides; a click on a refused item leaves nothing selected.
    if (!model_.Select(*hit)) return;
    if (const chart::FlowObject* object = model_.Find(model_.SelectedObject())) {
        dragStart_ = point;
        dragObjectOrigin_ = QPoint(object->left, object->top);
    }
}

void ChartView::mouseMoveEvent(QMouseEvent* event) {
    if (!dragStart_ || !(event->buttons() & Qt::LeftButton)) return;
    const QPoint moved = ToChart(event->position().toPoint()) - *dragStart_;
    // A click that shakes a little is still a click, not a drag.
    if (!dragging_ && moved.manhattanLength() < QApplication::startDragDistance()) return;
    if (!dragging_) emit dragStarted();
    dragging_ = true;
    // Nothing goes above or left of the chart's corner, where no scrolling could bring it back.
    const QPoint target = dragObjectOrigin_ + moved;
    chart_.MoveObjectTree(model_.SelectedObject(), std::max(0, target.x()), std::max(0, target.y()));
}

void ChartView::mouseReleaseEvent(QMouseEvent*) { StopDrag(); }

void ChartView::StopDrag() {
    dragStart_.reset();
    if (std::exchange(dragging_, false)) emit dragFinished();
}

void ChartView::wheelEvent(QWheelEvent* event) {
    if (!(event->modifiers() & Qt::ControlModifier)) {
        QAbstractScrollArea::wheelEvent(event);
        return;
    }
    if (const int steps = TakeWheelNotches(wheelZoom_, event->angleDelta().y())) ZoomBy(steps);
    event->accept();
}

void ChartView::contextMenuEvent(QContextMenuEvent* event) {
    QPoint at = event->globalPos();
    if (event->reason() == QContextMenuEvent::Mouse) {
        // The menu acts on the selection: a right click selects what it hits, as a left click would.
        // Sent to the viewport, so in its coordinates.
        const QPoint point = ToChart(event->pos());
        if (const std::optional<chart::SelectableItem> hit = model_.ItemAt(point)) model_.Select(*hit);
    } else if (const chart::FlowObject* selected = model_.Find(model_.SelectedObject())) {
        at = viewport()->mapToGlobal(ToViewport(selected->Rect()).center());
    }
    if (!actions().isEmpty()) QMenu::exec(actions(), at, nullptr, this);
}

void ChartView::mouseDoubleClickEvent(QMouseEvent* event) {
    if (event->button() != Qt::LeftButton) return;
    // The first click of the pair has selected what lies under the pointer already.
    dragStart_.reset();
    emit doubleClicked();
}

void ChartView::keyPressEvent(QKeyEvent* event) {
    if (event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter) {
        // The keyboard's way to a block's dialog.
        if (chart_.IsBlock(model_.SelectedObject())) emit doubleClicked();
        return;
    }
    if (event->key() != Qt::Key_Up && event->key() != Qt::Key_Down) {
        QAbstractScrollArea::keyPressEvent(event);
        return;
    }
    // Up and Down walk the blocks and insertion points of the column in program order.
    const chart::ObjectId next =
        chart_.SelectableNeighbour(model_.SelectedObject(), event->key() == Qt::Key_Down ? 1 : -1);
    if (next == chart::kNoObject || !model_.Select(chart::SelectableItem{next})) return;
    model_.MakeVisible(next);
}

}  // namespace varnoki::gui
