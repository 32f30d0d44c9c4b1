#include "gui/app/toolbar.h"

#include <QAction>
#include <QIcon>
#include <QMenu>
#include <QResizeEvent>
#include <QToolButton>
#include <algorithm>

namespace varnoki::gui {
namespace {

struct ButtonPlace {
    const char* name;
    int left;
    const char* picture;
    const char* tip;  // for the keyboard and the curious: the buttons carry no caption
};

constexpr ButtonPlace kButtons[] = {
    {"SpeedButton1", 2, "new", "新建流程圖"},
    {"SpeedButton2", 29, "open", "打開流程圖"},
    {"SpeedButton3", 56, "save", "保存流程圖"},
    {"SpeedButton4", 83, "save_as", "流程圖另存為"},
    {"SpeedButton5", 117, "close", "關閉"},
    {"SpeedButton8", 144, "about", "關于"},
    {"SpeedButton7", 306, "generate", "生成程序"},
    {"SpeedButton6", 333, "download", "下載到控制板"},
    {"SpeedButton10", 401, "load_text", "讀入程序文本"},
    {"SpeedButton9", 428, "save_text", "保存程序文本"},
    // The program's own additions, right of the buttons above.
    {"UndoButton", 462, "undo", "撤銷"},
    {"RedoButton", 489, "redo", "重做"},
    {"ExportButton", 523, "export", "導出圖片"},
    {"PrintButton", 550, "print", "打印"},
    {"SimulateButton", 584, "simulate", "模擬運行 (F9)"},
    {"HelpButton", 618, "help", "說明 (F1)"},
    {"ExamplesButton", 645, "examples", "範例"},
    // Toggles of what the chart shows; their actions make them checkable.
    {"ParametersButton", 679, "parameters", "顯示參數"},
    {"FlowLinesButton", 706, "flow_lines", "顯示流程線"},
    {"NotesButton", 733, "notes", "顯示備註"},
};

constexpr int kButtonSize = 27;
constexpr int kButtonTop = 2;
constexpr int kPanelHeight = 31;

}  // namespace

Toolbar::Toolbar(QWidget* parent) : QWidget(parent) {
    setObjectName(QStringLiteral("Panel1"));
    setFixedHeight(kPanelHeight);
    for (const ButtonPlace& place : kButtons) {
        auto* button = new QToolButton(this);
        button->setObjectName(QLatin1String(place.name));
        button->setAutoRaise(true);
        button->setIcon(QIcon(QStringLiteral(":/toolbar/%1.svg").arg(QLatin1String(place.picture))));
        button->setIconSize(QSize(kButtonSize - 4, kButtonSize - 4));
        button->setGeometry(place.left, kButtonTop, kButtonSize, kButtonSize);
        button->setToolTip(QString::fromUtf8(place.tip));
        button->setAccessibleName(QString::fromUtf8(place.tip));
        buttons_.append(button);
    }
    overflowMenu_ = new QMenu(this);
    connect(overflowMenu_, &QMenu::aboutToShow, this, &Toolbar::FillOverflowMenu);
    overflow_ = new QToolButton(this);
    overflow_->setObjectName(QStringLiteral("OverflowButton"));
    overflow_->setAutoRaise(true);
    overflow_->setText(QStringLiteral("»"));
    overflow_->setToolTip(QStringLiteral("更多按鈕"));
    overflow_->setAccessibleName(QStringLiteral("更多按鈕"));
    overflow_->setPopupMode(QToolButton::InstantPopup);
    overflow_->setMenu(overflowMenu_);
    overflow_->setStyleSheet(QStringLiteral("QToolButton::menu-indicator { image: none; }"));
    FitButtons();
}

void Toolbar::resizeEvent(QResizeEvent* event) {
    QWidget::resizeEvent(event);
    FitButtons();
}

void Toolbar::FitButtons() {
    const auto rightOf = [](const QToolButton* button) { return button->x() + button->width(); };
    const bool allFit =
        std::all_of(buttons_.begin(), buttons_.end(), [&](auto* button) { return rightOf(button) <= width(); });
    // With a button hidden, the "»" button takes the last place at the right end.
    const int limit = allFit ? width() : width() - kButtonSize - kButtonTop;
    for (QToolButton* button : buttons_) button->setVisible(rightOf(button) <= limit);
    overflow_->setGeometry(limit, kButtonTop, kButtonSize, kButtonSize);
    overflow_->setVisible(!allFit);
}

void Toolbar::FillOverflowMenu() {
    overflowMenu_->clear();
    for (QToolButton* button : buttons_) {
        if (button->isVisibleTo(this)) continue;
        // A button that carries an action lends it to the menu, checked state and all.
        if (QAction* action = button->defaultAction()) {
            overflowMenu_->addAction(action);
            continue;
        }
        QAction* entry = overflowMenu_->addAction(button->icon(), button->toolTip(), button, &QToolButton::click);
        entry->setEnabled(button->isEnabled());
        entry->setCheckable(button->isCheckable());
        entry->setChecked(button->isChecked());
    }
}

QToolButton* Toolbar::Button(const QString& name) const { return findChild<QToolButton*>(name); }

}  // namespace varnoki::gui
