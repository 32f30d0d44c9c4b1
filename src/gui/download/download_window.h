#pragma once

#include <QDialog>
#include <QStringList>

#include "core/download/port_session.h"

class QLabel;
class QPlainTextEdit;
class QPushButton;

namespace varnoki::gui {

class PortBox;
class Prompts;
class TransferPanel;

// DownloadWindow: pick and open a serial port, then send the program in the memo to the board. The
// window is made once and only shown and hidden; the port stays open between showings until it is
// closed, the program ends or the line goes away.
class DownloadWindow : public QDialog {
    Q_OBJECT
public:
    DownloadWindow(Prompts& prompts, QWidget* parent = nullptr);
    // Ends a transfer in progress and waits for it; the port closes.
    ~DownloadWindow() override;

    // Puts `program` into the memo in place of what was there and shows the window modally.
    void ShowWithProgram(const QString& program);

    download::PortSession& Session() { return session_; }

    // Every way out (退出下載, Escape, the title bar's close) comes here. While a transfer runs it
    // asks first; stopping it keeps the port as it was.
    void done(int result) override;

protected:
    void showEvent(QShowEvent* event) override;

private:
    void BuildControls();
    void OpenPortClicked();
    void DownloadClicked();
    void PortStateChanged(download::PortSession::State state);
    void TransferDone(const download::TransferOutcome& outcome);
    // Whether to go on when the image leaves out the lines `which` ("第3行：…"): asks, and says how many.
    bool AcceptDroppedLines(const QStringList& which);
    // Ends the transfer by closing the port, which then opens again.
    void StopTransfer();

    Prompts& prompts_;
    download::PortSession session_;
    PortBox* portBox_;
    QPushButton* openButton_;
    QPushButton* closeButton_;
    QPushButton* downloadButton_;
    QLabel* portState_;
    QPlainTextEdit* program_;
    TransferPanel* panel_;
    int droppedLines_ = 0;
    bool stopped_ = false;  // the transfer was stopped on leaving: its end needs no message box
    QString reopenPort_;    // opened again once the stop has closed it
};

}  // namespace varnoki::gui
