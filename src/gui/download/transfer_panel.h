#pragma once

#include <QWidget>

#include "core/download/transfer_outcome.h"
#include "core/download/transfer_progress.h"

class QCheckBox;
class QLabel;
class QPlainTextEdit;
class QProgressBar;
class QTimer;

namespace varnoki::gui {

// What a transfer is doing, where a pupil sees it: the step, a bar of the blocks sent, retries and
// the time left; and behind "詳細", the log with every progress line of every transfer.
class TransferPanel : public QWidget {
    Q_OBJECT
public:
    explicit TransferPanel(QWidget* parent = nullptr);

    // Before any transfer: the port works, but something about it may keep the board from taking
    // the program. Goes into the log, and onto the step line until the next transfer begins.
    void Warn(const QString& text);
    void Begin(qsizetype imageLength);
    void Line(const QString& line);
    void Retrying(int attempt);
    void End(const download::TransferOutcome& outcome);
    // Blocks the board has taken in the transfer going on or last ended.
    int BlocksSent() const { return progress_.BlocksSent(); }
    // What the system said behind a failure or a warning: into the log only, never onto the lines
    // a pupil reads.
    void Note(const QString& systemText);

private:
    void Show();

    download::TransferProgress progress_;
    QLabel* step_;
    QProgressBar* bar_;
    QLabel* detail_;
    QCheckBox* details_;
    QPlainTextEdit* log_;
    QTimer* clock_;
};

}  // namespace varnoki::gui
