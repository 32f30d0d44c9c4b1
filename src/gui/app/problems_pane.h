#pragma once

#include <QListWidget>

#include "core/chart/flow_object.h"

namespace varnoki::chart {
class Chart;
}

namespace varnoki::gui {

// Under the text pane: what would go wrong on the board with the chart, the same findings as
// `varnoki-cli check`, one line each, refreshed by Generate. A click on a line selects its block and
// brings it into sight.
class ProblemsPane : public QListWidget {
    Q_OBJECT
public:
    explicit ProblemsPane(chart::Chart& chart, QWidget* parent = nullptr);

    // Checks the chart as it is now.
    void Refresh();
    // What the pane is for, until the next check.
    void ShowHint();

signals:
    // A line was clicked whose block is still in the chart; it is selected now.
    void blockShown(varnoki::chart::ObjectId block);
    // A line was clicked whose block has been removed since the check.
    void blockGone();

private:
    void ShowBlockOf(QListWidgetItem* item);
    void AddNote(const QString& text, const QColor& colour);

    chart::Chart& chart_;
};

}  // namespace varnoki::gui
