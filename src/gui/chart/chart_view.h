#pragma once

#include <QAbstractScrollArea>
#include <optional>
#include <vector>

#include "core/chart/flow_model.h"
#include "draw/chart_painter.h"

namespace varnoki::chart {
class Chart;
}

namespace varnoki::gui {

// The chart view: paints the chart's flowchart model on sky blue, selects what a click hits (the
// model's selection filter decides), lets the person drag the selected object, scrolls, zooms, and
// repaints only the areas the model reports as changed. A right click (or the menu key) opens the
// menu of the actions added to the view.
class ChartView : public QAbstractScrollArea {
    Q_OBJECT
public:
    explicit ChartView(chart::Chart& chart, QWidget* parent = nullptr);

    // The point of the viewport that shows chart point `point`, and the other way round.
    QPoint ToViewport(QPoint chartPoint) const;
    QPoint ToChart(QPoint viewportPoint) const;
    // The viewport area that shows the chart area `chartRect`, at least.
    QRect ToViewport(QRect chartRect) const;

    // The scale of the view in percent; the chart's coordinates stay as they are. Changing it keeps
    // the selected object in sight.
    int Zoom() const { return zoom_; }
    void SetZoom(int percent);
    // One step up or down the zoom steps (Ctrl and the wheel, Ctrl+plus, Ctrl+minus).
    void ZoomBy(int steps);
    // Scrolls to the chart's top left corner, then to the selection if it lies further down: where a
    // freshly opened chart starts.
    void ShowFromTop();
    // A block's whole text (a long one may show shortened in the block) and the statements it
    // generates, for its tooltip; empty where no block is.
    QString ToolTipAt(QPoint viewportPoint) const;

    // What the chart shows besides its blocks; the exported picture and the printout draw the same.
    draw::ChartLook Look() const { return look_; }
    void SetLook(draw::ChartLook look);

    // Marks of a program running in the simulator: a frame round the running block and a dot left of
    // each block with a breakpoint. kNoObject and no blocks take them away.
    void SetRunMarks(chart::ObjectId running, std::vector<chart::ObjectId> breakpoints);
    chart::ObjectId RunningBlock() const { return running_; }

signals:
    // A click in the empty column left of a block: where a breakpoint is set.
    void marginClicked(chart::ObjectId block);
    // A double click anywhere in the chart, or Enter while a block is selected: the selected
    // block's parameters are to be edited.
    void doubleClicked();

protected:
    bool viewportEvent(QEvent* event) override;
    void paintEvent(QPaintEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;
    void scrollContentsBy(int dx, int dy) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
    void mouseDoubleClickEvent(QMouseEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;
    void wheelEvent(QWheelEvent* event) override;
    void contextMenuEvent(QContextMenuEvent* event) override;

signals:
    // A drag of the selected object is about to move it for the first time, and has ended.
    void dragStarted();
    void dragFinished();
    void zoomChanged(int percent);

private:
    double Scale() const { return zoom_ / 100.0; }
    void StopDrag();
    void UpdateChartRect(QRect chartRect);
    void UpdateScrollRange();
    void EnsureVisible(chart::ObjectId id);
    void OnObjectChanged(chart::ObjectId id, QRect oldRect);
    void OnConnectionMoved(QLine oldLine, QLine newLine);

    chart::Chart& chart_;
    chart::FlowModel& model_;
    draw::ChartPainter painter_;
    draw::ChartLook look_;
    QRect extent_;  // the area that holds every object, in chart coordinates
    chart::ObjectId running_ = chart::kNoObject;
    std::vector<chart::ObjectId> breakpoints_;

    // Dragging the selected object: where the press was and where the object was then.
    std::optional<QPoint> dragStart_;
    QPoint dragObjectOrigin_;
    bool dragging_ = false;
    int zoom_ = 100;
    int wheelZoom_ = 0;  // wheel turns with Ctrl held, short of a whole notch
};

}  // namespace varnoki::gui
