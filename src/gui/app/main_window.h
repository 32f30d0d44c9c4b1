#pragma once

#include <QWidget>
#include <memory>

#include "core/chart/chart.h"
#include "gui/common/prompts.h"

class QLabel;
class QPlainTextEdit;
class QSplitter;
class QStatusBar;

namespace varnoki::gui {

class ChartHistory;
class ChartView;
class CommandTable;
class DialogSet;
class Dispatcher;
class DocumentCommands;
class EditCommands;
class HelpWindow;
class NoteCommand;
class Palette;
class ProblemsPane;
class ProgramCommands;
class SimulatorWindow;
class AboutBox;
class TextZoom;
class DownloadWindow;
class Toolbar;

// MainWindow: the toolbar, the block palette, the flowchart, the program text pane and under it the
// problems found by Generate.
class MainWindow : public QWidget {
    Q_OBJECT
public:
    explicit MainWindow(QWidget* parent = nullptr);
    ~MainWindow() override;

    chart::Chart& Chart() { return chart_; }
    Prompts& Prompter() { return prompts_; }
    DocumentCommands& Documents() { return *documents_; }
    ChartHistory& History() { return *history_; }
    EditCommands& Edits() { return *edits_; }
    NoteCommand& Notes() { return *notes_; }
    DialogSet& Dialogs() { return *dialogs_; }
    DownloadWindow& Download() { return *download_; }
    SimulatorWindow& Simulate() { return *simulate_; }
    HelpWindow& Help() { return *help_; }
    CommandTable& Commands() { return *commands_; }
    // Opens a chart named from outside the window (the command line, a double click on a file).
    void OpenChart(const QString& path);

protected:
    void closeEvent(QCloseEvent* event) override;

private:
    void PaletteItemClick(chart::Kind kind);
    // What each command does, all in one place.
    void ConnectCommands();
    // F1 in a parameter dialog opens the help page of its block.
    void BuildBlockHelp();
    // The page of the selected block, or getting started when no block is selected.
    QString HelpPageHere() const;
    // A new or opened chart has no past: the history starts again, and it starts at its top.
    void ChartReplaced();

    chart::Chart chart_;
    Prompts prompts_;
    CommandTable* commands_;
    Toolbar* toolbar_;
    Palette* palette_;
    ChartView* view_;
    QSplitter* splitter_;
    QPlainTextEdit* memo_;
    ProblemsPane* problems_;
    QSplitter* textSplitter_;
    QStatusBar* status_;
    QLabel* zoomLabel_;
    ChartHistory* history_;
    TextZoom* textZoom_;
    EditCommands* edits_;
    NoteCommand* notes_;
    DownloadWindow* download_;
    AboutBox* about_;
    SimulatorWindow* simulate_;
    HelpWindow* help_;
    std::unique_ptr<DocumentCommands> documents_;
    std::unique_ptr<ProgramCommands> programs_;
    std::unique_ptr<DialogSet> dialogs_;
    std::unique_ptr<Dispatcher> dispatcher_;
};

}  // namespace varnoki::gui
