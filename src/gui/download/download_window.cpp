/*
 * Builds the download dialog's controls, places them by object name, and wires the port session's
 * signals to the state label, the transfer panel and the message boxes. Download turns the memo
 * into Big5 lines, prepares an image, asks about the lines the image leaves out, and starts the
 * session's transfer. TransferDone reports the outcome and enables the button again. Leaving
 * during a transfer asks first, then closes the port to stop it, and PortStateChanged opens the
 * same port again once the close arrives. stopped_ and reopenPort_ carry that state between done,
 * StopTransfer, TransferDone and PortStateChanged.
 */
#include "gui/download/download_window.h"

#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QScreen>
#include <QSvgWidget>
#include <utility>

#include "core/download/image_file.h"
#include "core/error.h"
#include "core/text/big5.h"
#include "draw/fonts.h"
#include "gui/common/app_info.h"
#include "gui/common/prompts.h"
#include "gui/download/download_window_names.h"
#include "gui/download/port_box.h"
#include "gui/download/transfer_panel.h"

namespace varnoki::gui {
namespace {

using download::PortSession;

// Blocks already taken by the board have replaced the start of the program it held.
const QString kMayBeIncomplete = QStringLiteral("控制板上的程序可能不完整，請重新下載。");

// More would not fit a message box; the first few say what is wrong.
constexpr qsizetype kDroppedLinesShown = 5;

// Where each control sits, in client pixels of its parent.
struct Place {
    const char* name;
    QRect rect;
};
// Rows are found by object name; the rects are in the parent's coordinates, so the rows for the
// panel's children are relative to the panel. A widget whose name is not here keeps the geometry
// Qt gives it.
constexpr Place kPlaces[] = {
    {kOpenPortButton, {40, 16, 75, 25}},
    {kClosePortButton, {128, 16, 75, 25}},
    {kPortBoxCaption, {211, 20, 36, 18}},
    {kPortBox, {249, 16, 210, 25}},  // wide enough to tell one adapter from another
    {kPortStateLabel, {40, 44, 420, 18}},
    {kPublisherLogo, {484, 3, 65, 57}},
    {kDownloadPanel, {8, 64, 553, 241}},
    {kProgramToSend, {8, 9, 288, 224}},          // in the panel
    {kStartDownloadButton, {368, 16, 100, 25}},  // in the panel
    {kTransferPanel, {304, 48, 241, 185}},       // in the panel
    {kLeaveDownloadButton, {232, 312, 75, 25}},
    {kPublisherAddress, {330, 312, 231, 25}},
};

void Put(QWidget* widget) {
    // Scans the whole table, so a name listed twice would end at its later rect.
    for (const Place& place : kPlaces)
        if (widget->objectName() == QLatin1String(place.name)) widget->setGeometry(place.rect);
}

template <typename Widget, typename... Args>
Widget* Make(const char* name, Args&&... args) {
    auto* widget = new Widget(std::forward<Args>(args)...);
    // The name is set before Put because Put matches on it; the parent among `args` owns the
    // widget.
    widget->setObjectName(QLatin1String(name));
    Put(widget);
    return widget;
}

QPushButton* MakeButton(const char* name, const QString& caption, QWidget* parent) {
    auto* button = Make<QPushButton>(name, caption, parent);
    // Enter in the port box or the memo must not start anything behind the pupil's back.
    button->setAutoDefault(false);
    return button;
}

// The memo's lines as the board's Big5 text; a trailing line break makes no empty last line.
std::vector<std::string> ProgramLines(const QString& program) {
    // Only '\n' splits. "A\nB\n" gives ["A","B",""] and the empty last entry is dropped, leaving 2
    // lines; "" gives [""], which is kept as one empty line because the size is 1.
    QStringList lines = program.split(QLatin1Char('\n'));
    if (lines.size() > 1 && lines.last().isEmpty()) lines.removeLast();
    std::vector<std::string> encoded;
    for (qsizetype i = 0; i < lines.size(); ++i) {
        try {
            encoded.push_back(text::UnicodeToBig5(lines[i]).bytes());
        } catch (const Error& error) {
            // The failing line's number is 1-based, so a failure at i = 2 is reported as 第3行.
            throw Error(QStringLiteral("第%1行：%2").arg(i + 1).arg(QString::fromUtf8(error.what())).toStdString());
        }
    }
    return encoded;
}

}  // namespace

DownloadWindow::DownloadWindow(Prompts& prompts, QWidget* parent) : QDialog(parent), prompts_(prompts) {
    setObjectName(QLatin1String(kDownloadWindow));
    setWindowTitle(QStringLiteral("VARNOKI下載"));
    setFixedSize(569, 343);
    setFont(draw::MingFont(16));
    // Controls come first: the connections below need portState_ and panel_ to exist.
    BuildControls();
    connect(&session_, &PortSession::stateChanged, this, &DownloadWindow::PortStateChanged);
    connect(&session_, &PortSession::openFailed, this, [this](const QString& message) {
        // The label falls back to the closed text even though no Closed state change may follow a
        // failed open.
        portState_->setText(QStringLiteral("串口沒有打開"));
        // Opening again after a stop happens with the window gone: the state line tells it later.
        if (isVisible()) prompts_.ShowError(this, message);
    });
    connect(&session_, &PortSession::lost, this, [this](const QString& message) {
        portState_->setText(message + QStringLiteral("：插好後請再按「打開串口」"));
    });
    connect(&session_, &PortSession::warning, panel_, &TransferPanel::Warn);
    connect(&session_, &PortSession::systemNote, panel_, &TransferPanel::Note);
    connect(&session_, &PortSession::progress, panel_, &TransferPanel::Line);
    connect(&session_, &PortSession::retrying, panel_, &TransferPanel::Retrying);
    connect(&session_, &PortSession::finished, this, &DownloadWindow::TransferDone);
    // Sets the starting button states and label; reopenPort_ is still empty, so nothing is opened.
    PortStateChanged(PortSession::State::Closed);
}

DownloadWindow::~DownloadWindow() = default;

void DownloadWindow::BuildControls() {
    openButton_ = MakeButton(kOpenPortButton, QStringLiteral("打開串口"), this);
    closeButton_ = MakeButton(kClosePortButton, QStringLiteral("關閉串口"), this);
    Make<QLabel>(kPortBoxCaption, QStringLiteral("COM:"), this);
    portBox_ = new PortBox(this);
    Put(portBox_);
    portState_ = Make<QLabel>(kPortStateLabel, this);
    portState_->setFont(draw::MingFont(13));

    auto* logo = Make<QSvgWidget>(kPublisherLogo, QStringLiteral(":/logo.svg"), this);
    logo->setCursor(Qt::PointingHandCursor);
    logo->setToolTip(kPublisherHomePage);
    auto* address = Make<QLabel>(kPublisherAddress, kPublisherHomePage.section(QLatin1Char('/'), 2, 2), this);
    address->setFont(draw::MingFont(18));
    address->setStyleSheet(QStringLiteral("color: red"));
    address->setAlignment(Qt::AlignRight | Qt::AlignVCenter);

    auto* panel = Make<QFrame>(kDownloadPanel, this);
    panel->setFrameShape(QFrame::StyledPanel);
    program_ = Make<QPlainTextEdit>(kProgramToSend, panel);
    program_->setLineWrapMode(QPlainTextEdit::NoWrap);
    program_->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    program_->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    downloadButton_ = MakeButton(kStartDownloadButton, QStringLiteral("下載"), panel);
    panel_ = new TransferPanel(panel);
    Put(panel_);
    auto* exitButton = MakeButton(kLeaveDownloadButton, QStringLiteral("退出下載"), this);

    connect(openButton_, &QPushButton::clicked, this, &DownloadWindow::OpenPortClicked);
    // session_ is the context object, so the connection goes away with the session.
    connect(closeButton_, &QPushButton::clicked, &session_, [this] { session_.Close(); });
    connect(portBox_->lineEdit(), &QLineEdit::returnPressed, this, [this] {
        // Enter opens only a closed port; while the port is opening, open or closing, it does
        // nothing.
        if (session_.CurrentState() == PortSession::State::Closed) OpenPortClicked();
    });
    connect(downloadButton_, &QPushButton::clicked, this, &DownloadWindow::DownloadClicked);
    // accept goes through done, so leaving this way also asks about a running transfer.
    connect(exitButton, &QPushButton::clicked, this, &QDialog::accept);
}

void DownloadWindow::ShowWithProgram(const QString& program) {
    program_->setPlainText(program);
    // Blocks until done lets the dialog close.
    exec();
}

void DownloadWindow::done(int result) {
    // Once stopped_ is set, a second way out while the close is still pending passes without
    // asking again.
    if (session_.IsTransferring() && !stopped_) {
        if (!prompts_.AskYesNo(this, QStringLiteral("正在下載，要停止下載嗎？"))) return;
        // The transfer may have ended while the question was open.
        if (session_.IsTransferring()) StopTransfer();
    }
    QDialog::done(result);
}

void DownloadWindow::StopTransfer() {
    stopped_ = true;
    // The port is remembered only if it was fully open; PortStateChanged reopens it when the close
    // reports Closed.
    if (session_.CurrentState() == PortSession::State::Open) reopenPort_ = session_.PortName();
    session_.Close();
}

void DownloadWindow::showEvent(QShowEvent* event) {
    QDialog::showEvent(event);
    // Centres the dialog on the screen it is shown on, after the base class has shown it.
    if (const QScreen* shown = screen()) move(shown->availableGeometry().center() - rect().center());
}

void DownloadWindow::OpenPortClicked() {
    const QString port = portBox_->Port();
    // Port() gives an empty name when nothing usable was picked or typed.
    if (port.isEmpty()) {
        prompts_.ShowError(this, QStringLiteral("請先在「COM:」框裏選擇控制板接的串口"));
        return;
    }
    session_.Open(port);
}

void DownloadWindow::PortStateChanged(PortSession::State state) {
    if (state == PortSession::State::Closed && !reopenPort_.isEmpty()) {
        // The name is cleared before Open, so a later Closed does not reopen again. The early
        // return leaves the buttons and label as they were until the reopening reports its own
        // state.
        session_.Open(std::exchange(reopenPort_, QString()));
        return;
    }
    // Both buttons are disabled while the port is opening or closing.
    openButton_->setEnabled(state == PortSession::State::Closed);
    closeButton_->setEnabled(state == PortSession::State::Open);
    switch (state) {
        case PortSession::State::Closed:
            portState_->setText(QStringLiteral("串口沒有打開"));
            break;
        case PortSession::State::Opening:
            portState_->setText(QStringLiteral("正在打開串口 %1…").arg(session_.PortName()));
            break;
        case PortSession::State::Open:
            portState_->setText(QStringLiteral("已打開串口 %1").arg(session_.PortName()));
            break;
        case PortSession::State::Closing:
            portState_->setText(QStringLiteral("正在關閉串口…"));
            break;
    }
}

void DownloadWindow::DownloadClicked() {
    const QString program = program_->toPlainText();
    // An empty memo sends nothing and says nothing.
    if (program.isEmpty()) return;
    if (session_.CurrentState() != PortSession::State::Open) {
        prompts_.ShowError(this, QStringLiteral("請先選擇串口並按「打開串口」，然後再按「下載」"));
        return;
    }
    download::ProgramImage image;
    try {
        // Built into a temporary image file and read back; the file is gone when this returns.
        image = download::PrepareImageForDownload(ProgramLines(program));
    } catch (const Error& error) {
        prompts_.ShowError(this, QString::fromUtf8(error.what()));
        return;
    }
    QStringList which;
    for (const download::DroppedLine& line : image.dropped) {
        // Blank dropped lines are left out of the question and out of the count.
        if (QString::fromStdString(line.text).trimmed().isEmpty()) continue;  // a blank line loses nothing
        which << QStringLiteral("第%1行：%2").arg(line.lineNumber).arg(download::LineCheckReason(line.reason));
    }
    if (!AcceptDroppedLines(which)) return;
    // Kept for TransferDone's success message.
    droppedLines_ = static_cast<int>(which.size());
    // When Start refuses, the button stays enabled and the panel is not begun.
    if (!session_.Start(image.bytes)) return;
    downloadButton_->setEnabled(false);
    // The panel's progress is sized by the image's byte count.
    panel_->Begin(image.bytes.size());
}

bool DownloadWindow::AcceptDroppedLines(const QStringList& which) {
    if (which.isEmpty()) return true;
    // With 7 dropped lines, the first 5 are listed, then a "……" line, and the count still says 7.
    QStringList shown = which.first(std::min<qsizetype>(which.size(), kDroppedLinesShown));
    if (which.size() > kDroppedLinesShown) shown << QStringLiteral("……");
    return prompts_.AskYesNo(this,
                             QStringLiteral("程序中有%1行格式不對，不會下載到控制板：\n%2\n\n仍要下載其餘的程序嗎？")
                                 .arg(which.size())
                                 .arg(shown.join(QLatin1Char('\n'))));
}

void DownloadWindow::TransferDone(const download::TransferOutcome& outcome) {
    // A copy, so the message can be changed without touching the signal's argument.
    download::TransferOutcome shown = outcome;
    // Resets the flag for the next transfer while reading it.
    const bool stopped = std::exchange(stopped_, false);
    // Only a cancel caused by leaving gets the plain "stopped" message; other failures keep their
    // own.
    if (stopped && outcome.result == download::TransferResult::Cancelled)
        shown = download::MakeOutcome(outcome.result, outcome.imageLength, QStringLiteral("下載已停止"));
    // Once any block was sent, the board's old program is partly overwritten, so a failure adds
    // that warning.
    if (shown.result != download::TransferResult::Succeeded && panel_->BlocksSent() > 0)
        shown.message += QLatin1Char('\n') + kMayBeIncomplete;
    panel_->End(shown);
    downloadButton_->setEnabled(true);
    const bool succeeded = shown.result == download::TransferResult::Succeeded;
    // Only a port that carried a successful transfer is stored for next time.
    if (succeeded) PortBox::Remember(session_.PortName());
    // Stopped on leaving: the pupil asked for it, and the window is gone.
    if (stopped) return;
    if (succeeded) {
        QString message = shown.message;
        if (droppedLines_ > 0) message += QStringLiteral("\n（程序中有%1行格式不對，沒有下載）").arg(droppedLines_);
        prompts_.ShowInformation(this, message);
    } else {
        prompts_.ShowError(this, shown.message);
    }
}

}  // namespace varnoki::gui
