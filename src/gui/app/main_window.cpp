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
#include <QSplitter>
#include <QStatusBar>
#include <QToolButton>
#include <QVBoxLayout>

#include "core/chart/catalogue.h"
#include "core/text/big5.h"
#include "draw/fonts.h"
#include "gui/app/about_box.h"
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
#include "gui/common/standard_keys.h"
#include "gui/dialogs/dialog_set.h"
#include "gui/dialogs/dispatcher.h"
#include "gui/dialogs/melody_dialog.h"
#include "gui/dialogs/parameter_dialog.h"
#include "gui/document/document_commands.h"
#include "gui/download/download_window.h"
#include "gui/help/help_pages.h"
#include "gui/help/help_window.h"
#include "gui/simulate/simulator_window.h"
#include "gui/sound/tune_player.h"

namespace varnoki::gui {
namespace {

constexpr int kPaletteWidth = 123;
constexpr int kChartWidth = 238;
constexpr int kSplitterWidth = 5;
constexpr int kHintMilliseconds = 15000;
constexpr int kMemoPixels = 12;
constexpr int kProblemsHeight = 80;

}  // namespace

MainWindow::MainWindow(QWidget* parent) : QWidget(parent) {
    setObjectName(QStringLiteral("Form1"));
    setWindowTitle(kApplicationTitle);
    setWindowIcon(QIcon(QStringLiteral(":/logo.svg")));
    setGeometry(106, 80, 618, 463);
    setFont(draw::MingFont(11));
    // A failed change of folder is of no consequence: nothing reads files relative to it.
    QDir::setCurrent(QCoreApplication::applicationDirPath());

    toolbar_ = new Toolbar(this);
    palette_ = new Palette(this);
    palette_->setFixedWidth(kPaletteWidth);
    view_ = new ChartView(chart_, this);
    memo_ = new QPlainTextEdit(this);
    memo_->setObjectName(QStringLiteral("Memo1"));
    memo_->setLineWrapMode(QPlainTextEdit::NoWrap);
    memo_->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    memo_->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    textZoom_ = new TextZoom(*memo_, kMemoPixels);
    problems_ = new ProblemsPane(chart_, this);
    textSplitter_ = new QSplitter(Qt::Vertical, this);
    textSplitter_->setObjectName(QStringLiteral("SplitterProblems"));
    textSplitter_->setChildrenCollapsible(false);
    textSplitter_->addWidget(memo_);
    textSplitter_->addWidget(problems_);
    textSplitter_->setStretchFactor(0, 1);
    textSplitter_->setSizes({300, kProblemsHeight});
    splitter_ = new QSplitter(Qt::Horizontal, this);
    splitter_->setObjectName(QStringLiteral("Splitter1"));
    splitter_->setHandleWidth(kSplitterWidth);
    splitter_->setChildrenCollapsible(false);
    splitter_->addWidget(view_);
    splitter_->addWidget(textSplitter_);
    splitter_->setStretchFactor(1, 1);
    splitter_->setSizes({kChartWidth, 618 - kPaletteWidth - kChartWidth - kSplitterWidth});

    auto* body = new QHBoxLayout;
    body->setContentsMargins(0, 0, 0, 0);
    body->setSpacing(0);
    body->addWidget(palette_);
    body->addWidget(splitter_, 1);
    auto* column = new QVBoxLayout(this);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(0);
    column->addWidget(toolbar_);
    column->addLayout(body, 1);
    // The status line: what a command did, or why it did nothing, without a box to click away.
    status_ = new QStatusBar(this);
    status_->setObjectName(QStringLiteral("StatusBar1"));
    status_->setSizeGripEnabled(false);
    column->addWidget(status_);
    zoomLabel_ = new QLabel(QStringLiteral("100%"), status_);
    zoomLabel_->setObjectName(QStringLiteral("ZoomLabel"));
    zoomLabel_->setToolTip(QStringLiteral("流程圖的縮放比例（Ctrl+滾輪、Ctrl+加號、Ctrl+減號、Ctrl+0）"));
    status_->addPermanentWidget(zoomLabel_);
    connect(view_, &ChartView::zoomChanged, zoomLabel_,
            [this](int percent) { zoomLabel_->setText(QStringLiteral("%1%").arg(percent)); });

    documents_ = std::make_unique<DocumentCommands>(*this, chart_, *memo_, prompts_, *status_);
    // The windows in the order the program has always made them: the parameter dialogs, then the
    // download window, then the About box.
    dialogs_ = std::make_unique<DialogSet>(prompts_, documents_->Session().VoiceWords(), this);
    download_ = new DownloadWindow(prompts_, this);
    about_ = new AboutBox(this);
    simulate_ = new SimulatorWindow(chart_, *view_, this);
    history_ = new ChartHistory(chart_, this);
    edits_ = new EditCommands(
        {*this, chart_, *view_, *memo_, *textZoom_, *history_, prompts_, *status_, documents_->Session()}, this);
    notes_ = new NoteCommand({*this, chart_, *view_, *history_, prompts_, *status_},
                             edits_->Action(QStringLiteral("SeparatorClipboard")), this);
    for (const char* name : {"Undo", "Redo", "Export", "Print"}) {
        toolbar_->Button(QStringLiteral("%1Button").arg(QLatin1String(name)))
            ->setDefaultAction(edits_->Action(QStringLiteral("Action%1").arg(QLatin1String(name))));
    }
    AddLookOptions(*view_);
    for (const LookOption& option : kLookOptions)
        toolbar_->Button(QLatin1String(option.button))
            ->setDefaultAction(view_->findChild<QAction*>(QLatin1String(option.action)));
    connect(view_, &ChartView::dragStarted, this,
            [this] { history_->Begin(EditCommands::StepName("移動", chart_, chart_.Flow().SelectedObject())); });
    connect(view_, &ChartView::dragFinished, history_, [this] { history_->End(); });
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
    connect(view_, &ChartView::doubleClicked, this, [this] {
        // OK and Delete in the dialog are steps that undo takes back; Cancel leaves none.
        const chart::ObjectId block = chart_.Flow().SelectedObject();
        const QString edited = EditCommands::StepName("修改", chart_, block);
        const QString removed = EditCommands::StepName("刪除", chart_, block);
        history_->Begin(edited);
        dispatcher_->EditSelectedBlock();
        history_->End(chart_.IsBlock(block) ? edited : removed);
    });

    connect(palette_, &Palette::kindClicked, this, &MainWindow::PaletteItemClick);
    const auto on = [this](const char* button, auto handler) {
        connect(toolbar_->Button(QLatin1String(button)), &QToolButton::clicked, this, handler);
    };
    on("SpeedButton1", [this] {
        if (documents_->New()) ChartReplaced();
    });
    on("SpeedButton2", [this] {
        if (documents_->Open()) ChartReplaced();
    });
    on("SpeedButton3", [this] { documents_->Save(); });
    on("SpeedButton4", [this] { documents_->SaveAs(); });
    on("SpeedButton5", [this] { close(); });
    on("SpeedButton8", [this] { about_->exec(); });
    on("SpeedButton7", [this] { programs_->Generate(); });
    on("SpeedButton6", [this] { programs_->Download(); });
    on("SimulateButton", [this] {
        simulate_->show();
        simulate_->raise();
        simulate_->activateWindow();
    });
    on("SpeedButton10", [this] { documents_->LoadText(); });
    on("SpeedButton9", [this] { documents_->SaveText(); });
    on("ExamplesButton", [this] {
        if (documents_->OpenExample()) ChartReplaced();
    });
    BuildShortcuts();
    BuildHelp();
    view_->setFocus();
}

MainWindow::~MainWindow() = default;

void MainWindow::ChartReplaced() {
    history_->Clear();
    problems_->ShowHint();
    view_->ShowFromTop();
}

void MainWindow::OpenChart(const QString& path) {
    if (documents_->Open(path)) ChartReplaced();
}

void MainWindow::BuildShortcuts() {
    const auto bind = [this](const QList<QKeySequence>& keys, const char* button) {
        auto* shortcut = new QShortcut(this);
        shortcut->setKeys(keys);
        QToolButton* target = toolbar_->Button(QLatin1String(button));
        connect(shortcut, &QShortcut::activated, target, &QToolButton::click);
    };
    bind(StandardKeys(QKeySequence::New, QKeySequence(Qt::CTRL | Qt::Key_N)), "SpeedButton1");
    bind(StandardKeys(QKeySequence::Open, QKeySequence(Qt::CTRL | Qt::Key_O)), "SpeedButton2");
    bind(StandardKeys(QKeySequence::Save, QKeySequence(Qt::CTRL | Qt::Key_S)), "SpeedButton3");
    bind(StandardKeys(QKeySequence::SaveAs, QKeySequence(Qt::CTRL | Qt::SHIFT | Qt::Key_S)), "SpeedButton4");
    bind({QKeySequence(Qt::Key_F5)}, "SpeedButton7");
    bind({QKeySequence(Qt::Key_F9)}, "SimulateButton");
}

void MainWindow::BuildHelp() {
    help_ = new HelpWindow(this);
    auto* separator = new QAction(view_);
    separator->setSeparator(true);
    view_->addAction(separator);
    auto* action = new QAction(QStringLiteral("說明"), view_);
    action->setObjectName(QStringLiteral("ActionHelp"));
    action->setIcon(QIcon(QStringLiteral(":/toolbar/help.svg")));
    action->setShortcut(QKeySequence(Qt::Key_F1));
    action->setShortcutContext(Qt::WindowShortcut);
    view_->addAction(action);
    connect(action, &QAction::triggered, this, [this] { help_->ShowPage(HelpPageHere(), this); });
    connect(toolbar_->Button(QStringLiteral("HelpButton")), &QToolButton::clicked, action, &QAction::trigger);
    for (const chart::KindRow& kind : chart::KindRows()) {
        ParameterDialog* dialog = kind.reserved() ? nullptr : dialogs_->Find(kind.kind);
        if (!dialog) continue;
        const QString page = help::BlockPage(kind.kind);
        connect(new QShortcut(QKeySequence(Qt::Key_F1), dialog), &QShortcut::activated, this,
                [this, page, dialog] { help_->ShowPage(page, dialog); });
    }
}

QString MainWindow::HelpPageHere() const {
    const chart::FlowObject* selected = chart_.Flow().Find(chart_.Flow().SelectedObject());
    const std::optional<chart::Kind> kind = selected ? chart::KindOf(*selected) : std::nullopt;
    return kind ? help::BlockPage(*kind) : help::StartPage();
}

void MainWindow::PaletteItemClick(chart::Kind kind) {
    const chart::KindRow* entry = chart::FindKind(kind);
    const QString step = QStringLiteral("插入「%1」").arg(entry ? text::Big5ToUnicode(entry->caption) : QString());
    const bool inserted = history_->Record(step, [&] { return chart_.InsertBlock(kind) != chart::kNoObject; });
    if (!inserted)
        status_->showMessage(QStringLiteral("請先點擊方塊之間的小長方形，再點擊模塊"), kHintMilliseconds);
    else
        status_->clearMessage();
}

void MainWindow::closeEvent(QCloseEvent* event) {
    if (documents_->AskToSave()) {
        documents_->Leave();
        event->accept();
    } else {
        event->ignore();
    }
}

}  // namespace varnoki::gui
