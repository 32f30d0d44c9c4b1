#include "gui/app/toolbar.h"

#include <QAction>
#include <QMenu>
#include <QResizeEvent>
#include <QToolButton>
#include <algorithm>

#include "gui/app/commands.h"
#include "gui/common/main_window_names.h"

namespace varnoki::gui {
namespace {

// How a hidden button shows in the "»" menu: as its action itself, key and all, like the chart's
// right-click menu shows it, or as its picture and tip, the way the button says what it does.
enum class Entry { Action, Tip };

struct ButtonPlace {
    const char* name;
    int left;
    Command command;  // the buttons carry no caption: the command's tip says what they do
    Entry entry = Entry::Tip;
};

constexpr ButtonPlace kButtons[] = {
    {kNewChartButton, 2, Command::NewChart},
    {kOpenChartButton, 29, Command::OpenChart},
    {kSaveChartButton, 56, Command::SaveChart},
    {kSaveChartAsButton, 83, Command::SaveChartAs},
    {kCloseButton, 117, Command::Close},
    {kAboutButton, 144, Command::About},
    {kGenerateButton, 306, Command::Generate},
    {kDownloadButton, 333, Command::Download},
    {kLoadTextButton, 401, Command::LoadText},
    {kSaveTextButton, 428, Command::SaveText},
    // The program's own additions, right of the buttons above.
    {kUndoButton, 462, Command::Undo, Entry::Action},
    {kRedoButton, 489, Command::Redo, Entry::Action},
    {kExportButton, 523, Command::ExportPicture, Entry::Action},
    {kPrintButton, 550, Command::Print, Entry::Action},
    {kSimulateButton, 584, Command::Simulate},
    {kHelpButton, 618, Command::Help},
    {kExamplesButton, 645, Command::Examples},
    // Toggles of what the chart shows; their actions make them checkable.
    {kParametersButton, 679, Command::ShowParameters, Entry::Action},
    {kFlowLinesButton, 706, Command::ShowFlowLines, Entry::Action},
    {kNotesButton, 733, Command::ShowNotes, Entry::Action},
};

constexpr int kButtonSize = 27;
constexpr int kButtonTop = 2;
constexpr int kPanelHeight = 31;

}  // namespace

Toolbar::Toolbar(const CommandTable& commands, QWidget* parent) : QWidget(parent) {
    setObjectName(QLatin1String(kToolbar));
    setFixedHeight(kPanelHeight);
    for (const ButtonPlace& place : kButtons) {
        auto* button = new QToolButton(this);
        button->setObjectName(QLatin1String(place.name));
        button->setAutoRaise(true);
        QAction* action = commands.Action(place.command);
        button->setDefaultAction(action);
        button->setIconSize(QSize(kButtonSize - 4, kButtonSize - 4));
        button->setGeometry(place.left, kButtonTop, kButtonSize, kButtonSize);
        // Read out as the "»" menu shows it.
        button->setAccessibleName(place.entry == Entry::Tip ? action->toolTip() : WithoutEllipsis(action->text()));
        buttons_.append(button);
    }
    overflowMenu_ = new QMenu(this);
    connect(overflowMenu_, &QMenu::aboutToShow, this, &Toolbar::FillOverflowMenu);
    overflow_ = new QToolButton(this);
    overflow_->setObjectName(QLatin1String(kOverflowButton));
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
    for (std::size_t i = 0; i < std::size(kButtons); ++i) {
        const QToolButton* button = buttons_.at(static_cast<qsizetype>(i));
        if (button->isVisibleTo(this)) continue;
        QAction* action = button->defaultAction();
        if (kButtons[i].entry == Entry::Action) {
            overflowMenu_->addAction(action);
            continue;
        }
        QAction* entry = overflowMenu_->addAction(action->icon(), action->toolTip(), action, &QAction::trigger);
        entry->setEnabled(action->isEnabled());
    }
}

}  // namespace varnoki::gui
