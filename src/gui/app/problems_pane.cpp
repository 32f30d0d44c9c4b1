/*
 * Lists the chart's check findings. Refresh reruns the check and stores with each finding line the
 * object id of its block. A click or Enter on a line selects that block and scrolls it into view,
 * or signals blockGone when the block no longer exists. The hint and all-clear lines carry no id,
 * so activating them does nothing.
 */
#include "gui/app/problems_pane.h"

#include "core/chart/chart.h"
#include "core/document/chart_check.h"
#include "gui/common/main_window_names.h"

namespace varnoki::gui {
namespace {

// Item data role holding a block's ObjectId as quint32; only finding lines set it.
constexpr int kBlockRole = Qt::UserRole;

}  // namespace

ProblemsPane::ProblemsPane(chart::Chart& chart, QWidget* parent) : QListWidget(parent), chart_(chart) {
    setObjectName(QLatin1String(kProblemsList));
    setAccessibleName(QStringLiteral("問題"));
    setToolTip(QStringLiteral("生成程序時發現的問題；點擊一行，流程圖就會選中那個模塊"));
    setWordWrap(true);
    connect(this, &QListWidget::itemClicked, this, &ProblemsPane::ShowBlockOf);
    // The keyboard reaches the same place: Enter on a line.
    connect(this, &QListWidget::itemActivated, this, &ProblemsPane::ShowBlockOf);
    ShowHint();
}

void ProblemsPane::ShowHint() {
    clear();
    AddNote(QStringLiteral("按「生成程序」（F5）時，這裡列出流程圖中的問題。"),
            palette().color(QPalette::Disabled, QPalette::Text));
}

void ProblemsPane::AddNote(const QString& text, const QColor& colour) {
    auto* note = new QListWidgetItem(text, this);
    // Enabled but not selectable, so a hint or all-clear line cannot be picked.
    note->setFlags(Qt::ItemIsEnabled);
    note->setForeground(colour);
}

void ProblemsPane::Refresh() {
    clear();
    const std::vector<document::Finding> findings = document::CheckChart(chart_);
    if (findings.empty()) {
        AddNote(QStringLiteral("沒有發現問題。"), QColor(0x20, 0x80, 0x20));
        return;
    }
    const std::vector<chart::BlockEntry> blocks = chart_.Blocks();
    for (const document::Finding& finding : findings) {
        auto* item = new QListWidgetItem(finding.Text(), this);
        // finding.position counts blocks from 1, so position 1 is blocks[0]. The id is stored
        // rather than the position, so the line can later be checked against the chart with
        // IsBlock.
        item->setData(kBlockRole, static_cast<quint32>(blocks.at(finding.position - 1).object));
        item->setForeground(QColor(0xB0, 0x20, 0x20));
    }
}

void ProblemsPane::ShowBlockOf(QListWidgetItem* item) {
    // Lines without the role, the hint and the all-clear, are ignored.
    if (!item || !item->data(kBlockRole).isValid()) return;
    const chart::ObjectId block{item->data(kBlockRole).value<quint32>()};
    if (!chart_.IsBlock(block)) {
        emit blockGone();
        return;
    }
    chart_.Flow().Select(chart::SelectableItem{block});
    chart_.Flow().MakeVisible(block);
    emit blockShown(block);
}

}  // namespace varnoki::gui
