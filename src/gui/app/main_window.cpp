/*
 * Builds the main window: toolbar, block palette, chart view, program text over the problems pane,
 * and a status line with the zoom percentage. It then makes the helper objects, which share the
 * one chart_, prompts_ and status bar. Construction order matters: the command table comes before
 * the toolbar and EditCommands, documents_ before the dialog set that takes its session, history_
 * before the edit and note commands, and the look is restored before ConnectCommands reads it for
 * the check marks. Opening or making a chart clears the undo history, and closing asks whether to
 * save first.
 */
#include "gui/app/main_window.h"

#include <QAction>
#include <QCloseEvent>
#include <QCoreApplication>
#include <QDir>
#include <QHBoxLayout>
#include <QKeySequence>
#include <QLabel>
#include <QPlainTextEdit>
#include <QShortcut>
#include <QSignalBlocker>
#include <QSplitter>
#include <QStatusBar>
#include <QVBoxLayout>

#include "core/chart/catalogue.h"
#include "draw/fonts.h"
#include "gui/app/about_box.h"
#include "gui/app/commands.h"
#include "gui/app/edit_commands.h"
#include "gui/app/note_command.h"
#include "gui/app/problems_pane.h"
#include "gui/app/program_commands.h"
#include "gui/app/text_zoom.h"
#include "gui/app/toolbar.h"
#include "gui/chart/chart_history.h"
#include "gui/chart/chart_view.h"
#include "gui/chart/look_options.h"
#include "gui/chart/palette.h"
#include "gui/common/app_info.h"
#include "gui/common/main_window_names.h"
#include "gui/dialogs/dialog_set.h"
#include "gui/dialogs/dispatcher.h"
#include "gui/dialogs/kinds/melody_dialog.h"
#include "gui/dialogs/parameter_dialog.h"
#include "gui/document/document_commands.h"
#include "gui/download/download_window.h"
#include "gui/help/help_pages.h"
#include "gui/help/help_window.h"
#include "gui/simulate/simulator_window.h"
#include "gui/sound/tune_player.h"

namespace varnoki::gui {
namespace {

// Pixel widths of the fixed palette and the chart's starting width; 5 is the splitter handle.
constexpr int kPaletteWidth = 123;
constexpr int kChartWidth = 238;
constexpr int kSplitterWidth = 5;
// Hints on the status line stay 15 seconds.
constexpr int kHintMilliseconds = 15000;
constexpr int kMemoPixels = 12;
// Starting height of the problems pane under the program text.
constexpr int kProblemsHeight = 80;

}  // namespace

MainWindow::MainWindow(QWidget* parent) : QWidget(parent) {
    setObjectName(QLatin1String(kMainWindow));
    setWindowTitle(kApplicationTitle);
    setWindowIcon(QIcon(QStringLiteral(":/logo.svg")));
    setGeometry(106, 80, 618, 463);
    setFont(draw::MingFont(11));
    // A failed change of folder is of no consequence: nothing reads files relative to it.
    QDir::setCurrent(QCoreApplication::applicationDirPath());

    // Made first: the toolbar built on the next line shows its actions.
    commands_ = new CommandTable(*this);
    toolbar_ = new Toolbar(*commands_, this);
    palette_ = new Palette(this);
    palette_->setFixedWidth(kPaletteWidth);
    view_ = new ChartView(chart_, this);
    memo_ = new QPlainTextEdit(this);
    memo_->setObjectName(QLatin1String(kProgramText));
    memo_->setLineWrapMode(QPlainTextEdit::NoWrap);
    memo_->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    memo_->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    textZoom_ = new TextZoom(*memo_, kMemoPixels);
    problems_ = new ProblemsPane(chart_, this);
    textSplitter_ = new QSplitter(Qt::Vertical, this);
    textSplitter_->setObjectName(QLatin1String(kTextSplitter));
    // Neither the program text nor the problems pane can be dragged down to nothing.
    textSplitter_->setChildrenCollapsible(false);
    textSplitter_->addWidget(memo_);
    textSplitter_->addWidget(problems_);
    // Extra height goes to the program text; the problems pane keeps its size.
    textSplitter_->setStretchFactor(0, 1);
    textSplitter_->setSizes({300, kProblemsHeight});
    splitter_ = new QSplitter(Qt::Horizontal, this);
    splitter_->setObjectName(QLatin1String(kChartSplitter));
    splitter_->setHandleWidth(kSplitterWidth);
    splitter_->setChildrenCollapsible(false);
    splitter_->addWidget(view_);
    splitter_->addWidget(textSplitter_);
    splitter_->setStretchFactor(1, 1);
    // The text column starts at 618 - 123 - 238 - 5 = 252 pixels, the window width less the
    // palette, the chart and the handle.
    splitter_->setSizes({kChartWidth, 618 - kPaletteWidth - kChartWidth - kSplitterWidth});

    auto* body = new QHBoxLayout;
    body->setContentsMargins(0, 0, 0, 0);
    body->setSpacing(0);
    body->addWidget(palette_);
    // Stretch 1 on the splitter alone, so the palette keeps its fixed width as the window grows.
    body->addWidget(splitter_, 1);
    auto* column = new QVBoxLayout(this);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(0);
    column->addWidget(toolbar_);
    column->addLayout(body, 1);
    // The status line: what a command did, or why it did nothing, without a box to click away.
    status_ = new QStatusBar(this);
    status_->setObjectName(QLatin1String(kStatusBar));
    status_->setSizeGripEnabled(false);
    column->addWidget(status_);
    zoomLabel_ = new QLabel(QStringLiteral("100%"), status_);
    zoomLabel_->setObjectName(QLatin1String(kZoomLabel));
    zoomLabel_->setToolTip(QStringLiteral("流程圖的縮放比例（Ctrl+滾輪、Ctrl+加號、Ctrl+減號、Ctrl+0）"));
    status_->addPermanentWidget(zoomLabel_);
    connect(view_, &ChartView::zoomChanged, zoomLabel_,
            [this](int percent) { zoomLabel_->setText(QStringLiteral("%1%").arg(percent)); });

    // Shares prompts_ and the status bar with the window. Its session is passed to the dialog set,
    // the edit commands and the program commands below.
    documents_ = std::make_unique<DocumentCommands>(*this, chart_, *memo_, prompts_, *status_);
    // The windows in the order the program has always made them: the parameter dialogs, then the
    // download window, then the About box.
    dialogs_ = std::make_unique<DialogSet>(prompts_, documents_->Session().VoiceWords(), this);
    download_ = new DownloadWindow(prompts_, this);
    about_ = new AboutBox(this);
    simulate_ = new SimulatorWindow(chart_, *view_, this);
    // Created before the edit and note commands, which keep a reference to it.
    history_ = new ChartHistory(chart_, this);
    edits_ = new EditCommands(
        {*this, chart_, *view_, *memo_, *textZoom_, *history_, prompts_, *status_, documents_->Session(), *commands_},
        this);
    notes_ = new NoteCommand({*this, chart_, *history_, prompts_, *status_}, this);
    // Needs only the view and the actions; the handlers are attached later, in ConnectCommands.
    commands_->MakeMenu(*view_);
    // Must come before ConnectCommands, which sets the three check marks from the view's look.
    RestoreLook(*view_);
    // A whole drag becomes one undo step, opened on the selected block when the drag starts and
    // closed when it ends.
    connect(view_, &ChartView::dragStarted, this,
            [this] { history_->BeginStep("移動", chart_.Flow().SelectedObject()); });
    connect(view_, &ChartView::dragFinished, history_, [this] { history_->EndStep(); });
    // The chart gets the focus so that its focus-only keys act on the block just shown.
    connect(problems_, &ProblemsPane::blockShown, view_, [this] { view_->setFocus(); });
    connect(problems_, &ProblemsPane::blockGone, this, [this] {
        status_->showMessage(QStringLiteral("這個模塊已經不在流程圖裡了，請重新生成程序。"), kHintMilliseconds);
    });
    programs_ = std::make_unique<ProgramCommands>(
        ProgramCommands::Parts{*this, chart_, *memo_, *problems_, prompts_, *status_, *download_});
    dispatcher_ = std::make_unique<Dispatcher>(chart_, *dialogs_, prompts_, *this);
    // The melody dialog plays its notes; when sound cannot be heard, the pupil is told here, once.
    if (auto* melody = qobject_cast<MelodyDialog*>(dialogs_->Find(chart::Kind::Melody))) {
        connect(&melody->Player(), &TunePlayer::unavailable, status_,
                [this](const QString& note) { status_->showMessage(note, kHintMilliseconds); });
    }
    // The step is always closed after the dialog returns, whatever button closed it.
    connect(view_, &ChartView::doubleClicked, this, [this] {
        // OK and Delete in the dialog are steps that undo takes back; Cancel leaves none.
        history_->BeginStep("修改", chart_.Flow().SelectedObject(), "刪除");
        dispatcher_->EditSelectedBlock();
        history_->EndStep();
    });

    connect(palette_, &Palette::kindClicked, this, &MainWindow::PaletteItemClick);
    help_ = new HelpWindow(this);
    ConnectCommands();
    BuildBlockHelp();
    // The chart has the focus from the start, so its clipboard and note keys work at once.
    view_->setFocus();
}

MainWindow::~MainWindow() = default;

// Clears the history first, so undo cannot reach into the chart that was replaced.
void MainWindow::ChartReplaced() {
    history_->Clear();
    problems_->ShowHint();
    view_->ShowFromTop();
}

// The history is kept if opening fails or is cancelled.
void MainWindow::OpenChart(const QString& path) {
    if (documents_->Open(path)) ChartReplaced();
}

void MainWindow::ConnectCommands() {
    CommandTable& c = *commands_;
    c.Handle(Command::NewChart, [this] {
        if (documents_->New()) ChartReplaced();
    });
    c.Handle(Command::OpenChart, [this] {
        if (documents_->Open()) ChartReplaced();
    });
    c.Handle(Command::SaveChart, [this] { documents_->Save(); });
    c.Handle(Command::SaveChartAs, [this] { documents_->SaveAs(); });
    c.Handle(Command::Close, [this] { close(); });
    c.Handle(Command::About, [this] { about_->exec(); });
    c.Handle(Command::Generate, [this] { programs_->Generate(); });
    c.Handle(Command::Download, [this] { programs_->Download(); });
    c.Handle(Command::LoadText, [this] { documents_->LoadText(); });
    c.Handle(Command::SaveText, [this] { documents_->SaveText(); });
    c.Handle(Command::Simulate, [this] {
        simulate_->show();
        simulate_->raise();
        simulate_->activateWindow();
    });
    c.Handle(Command::Examples, [this] {
        if (documents_->OpenExample()) ChartReplaced();
    });
    c.Handle(Command::Undo, [this] { history_->Undo(); });
    c.Handle(Command::Redo, [this] { history_->Redo(); });
    c.Handle(Command::Cut, [this] { edits_->Cut(); });
    c.Handle(Command::Copy, [this] { edits_->Copy(); });
    c.Handle(Command::Paste, [this] { edits_->Paste(); });
    c.Handle(Command::Delete, [this] { edits_->Delete(); });
    c.Handle(Command::Note, [this] { notes_->EditNote(); });
    c.Handle(Command::ZoomIn, [this] { edits_->Zoom(1); });
    c.Handle(Command::ZoomOut, [this] { edits_->Zoom(-1); });
    c.Handle(Command::ZoomReset, [this] { edits_->Zoom(0); });
    c.Handle(Command::ExportPicture, [this] { edits_->ExportPicture(); });
    c.Handle(Command::Print, [this] { edits_->Print(); });
    // Each of the three view options is tied to the checkable action of its command.
    for (const auto& [command, option] :
         {std::pair{Command::ShowParameters, kShowParameters}, std::pair{Command::ShowFlowLines, kShowFlowLines},
          std::pair{Command::ShowNotes, kShowNotes}}) {
        QAction* action = c.Action(command);
        {
            // The remembered choice is no change to remember again.
            const QSignalBlocker quiet(action);
            // Without the blocker, toggled would call Run before this command has a handler, and
            // it would warn.
            action->setChecked(Shows(*view_, option));
        }
        // Runs after the toggle, so isChecked() is already the new state.
        c.Handle(command, [this, action, option] { ChangeLook(*view_, option, action->isChecked()); });
    }
    c.Handle(Command::Help, [this] { help_->ShowPage(HelpPageHere(), this); });
}

// Reserved kinds and kinds with no dialog get no F1 key. Because the shortcut is parented to the
// dialog, it works only while that dialog is active, and the help page opens over it.
void MainWindow::BuildBlockHelp() {
    for (const chart::KindRow& kind : chart::KindRows()) {
        ParameterDialog* dialog = kind.reserved() ? nullptr : dialogs_->Find(kind.kind);
        if (!dialog) continue;
        const QString page = help::BlockPage(kind.kind);
        connect(new QShortcut(QKeySequence(Qt::Key_F1), dialog), &QShortcut::activated, this,
                [this, page, dialog] { help_->ShowPage(page, dialog); });
    }
}

// With nothing selected, Find gives null; an object whose KindOf gives no kind also leads to the
// start page.
QString MainWindow::HelpPageHere() const {
    const chart::FlowObject* selected = chart_.Flow().Find(chart_.Flow().SelectedObject());
    const std::optional<chart::Kind> kind = selected ? chart::KindOf(*selected) : std::nullopt;
    return kind ? help::BlockPage(*kind) : help::StartPage();
}

// RecordStep returns the lambda's result: false when InsertBlock gives kNoObject because no spot
// between blocks is selected, and that case shows the hint.
void MainWindow::PaletteItemClick(chart::Kind kind) {
    const bool inserted = history_->RecordStep("插入", chart::FindKind(kind),
                                               [&] { return chart_.InsertBlock(kind) != chart::kNoObject; });
    if (!inserted)
        status_->showMessage(QStringLiteral("請先點擊方塊之間的小長方形，再點擊模塊"), kHintMilliseconds);
    else
        status_->clearMessage();
}

// Refusing or cancelling the save keeps the window open; Leave runs only when the window really
// closes.
void MainWindow::closeEvent(QCloseEvent* event) {
    if (documents_->AskToSave()) {
        documents_->Leave();
        event->accept();
    } else {
        event->ignore();
    }
}

}  // namespace varnoki::gui
