#pragma once

#include <QString>
#include <chrono>
#include <memory>

#include "core/document/session.h"

class QPlainTextEdit;
class QStatusBar;
class QWidget;

namespace varnoki::chart {
class Chart;
}

namespace varnoki::gui {

class Prompts;
class RecoveryKeeper;

// The toolbar's document commands: New, Open, Save, Save As for charts, load and save for the
// program text, and the save-changes question that New, Open and closing the window ask. What a
// command did without a question (or refused to do) is said on the status line.
class DocumentCommands {
public:
    DocumentCommands(QWidget& window, chart::Chart& chart, QPlainTextEdit& memo, Prompts& prompts, QStatusBar& status);
    ~DocumentCommands();

    // True when the chart was replaced by a new or an opened one.
    bool New();
    bool Open();
    // Opens the chart at `path`, asking first (as Open does) whether to save a changed chart.
    bool Open(const QString& path);
    // Opens a chart chosen in the examples folder as a new, untitled one: saving it asks for a name
    // of the pupil's own and never writes over the example. True when the chart was replaced.
    bool OpenExample();
    void Save();
    void SaveAs();
    void LoadText();
    void SaveText();

    // Keeps a recovery copy of unsaved changes in `folder` from now on, checking every `interval`.
    // Copies left there by runs that did not end normally are offered first, to restore one and
    // discard others; true when one was restored.
    bool KeepRecoveryCopies(const QString& folder, std::chrono::milliseconds interval);
    // The window is closing after AskToSave agreed: the chart was saved or left on purpose.
    void Leave();

    // Asks whether to save a changed chart first. False when the person cancelled: the command
    // that asked must then change nothing. Never asks for an empty chart.
    bool AskToSave();

    const document::DocumentSession& Session() const { return session_; }

private:
    // Reads the chart at `path` into the window, or says why it could not.
    bool Load(const QString& path);
    // Saves to `path`, or says why it could not; true when the file was written.
    bool SaveTo(const QString& path);
    // The chosen name for Save and Save As, or empty when cancelled or not a chart file (which the
    // status line then says).
    QString AskChartFileName();
    // The window caption names the open document: "title - file name", or the title alone.
    void UpdateCaption();
    void Say(const QString& text);
    // Offers the copies in `folder` whose program is gone; true when one was restored.
    bool OfferLeftBehindCopies(const QString& folder);
    // After the chart was saved, replaced or restored: the copy follows at once.
    void SyncRecoveryCopy();

    QWidget& window_;
    QPlainTextEdit& memo_;
    Prompts& prompts_;
    QStatusBar& status_;
    bool refusedName_ = false;  // the last chart file name asked for did not end in .lcs
    document::DocumentSession session_;
    std::unique_ptr<RecoveryKeeper> recovery_;
};

}  // namespace varnoki::gui
