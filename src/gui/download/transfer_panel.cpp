/*
 * Keeps the step line, bar, detail and log in step with a transfer, all of them read from one
 * TransferProgress. Begin makes a fresh progress for the image and starts the half-second clock.
 * Each Line goes into the log and then into the progress, Retrying counts a retry, and End stops
 * the clock and leaves the outcome in sight. Show redraws the step, bar and detail from the
 * progress alone. The bar's range is set only in Begin, and Warn writes onto the lines directly
 * until the next Show replaces them.
 */
#include "gui/download/transfer_panel.h"

#include <QCheckBox>
#include <QLabel>
#include <QPlainTextEdit>
#include <QProgressBar>
#include <QTimer>

#include "draw/fonts.h"
#include "gui/download/download_window_names.h"

namespace varnoki::gui {
namespace {

using Clock = download::TransferProgress::Clock;

// The time left counts down between two progress lines too.
constexpr int kClockMs = 500;

}  // namespace

TransferPanel::TransferPanel(QWidget* parent) : QWidget(parent) {
    setObjectName(QLatin1String(kTransferPanel));
    step_ = new QLabel(QStringLiteral("打開串口，再按「下載」"), this);
    step_->setObjectName(QLatin1String(kTransferStep));
    step_->setGeometry(0, 0, 241, 22);
    bar_ = new QProgressBar(this);
    bar_->setObjectName(QLatin1String(kTransferBar));
    bar_->setGeometry(0, 26, 241, 22);
    // A range of 0 to 1 at value 0 shows an empty bar, reading 0/1 through the format, until Begin
    // sets the block count.
    bar_->setRange(0, 1);
    bar_->setValue(0);
    bar_->setFormat(QStringLiteral("%v/%m"));
    detail_ = new QLabel(this);
    detail_->setObjectName(QLatin1String(kTransferDetail));
    detail_->setGeometry(0, 52, 241, 58);
    detail_->setWordWrap(true);
    detail_->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    detail_->setFont(draw::MingFont(14));
    details_ = new QCheckBox(QStringLiteral("詳細"), this);
    details_->setObjectName(QLatin1String(kTransferLogSwitch));
    details_->setGeometry(0, 112, 80, 22);
    log_ = new QPlainTextEdit(this);
    log_->setObjectName(QLatin1String(kTransferLog));
    log_->setGeometry(0, 136, 241, 49);
    log_->setReadOnly(true);
    log_->setVisible(false);
    // The checkbox shows and hides the log directly, with no slot of the panel in between.
    connect(details_, &QCheckBox::toggled, log_, &QWidget::setVisible);
    clock_ = new QTimer(this);
    clock_->setInterval(kClockMs);
    // The clock runs only from Begin to End. It lets Show redraw between progress lines, so the
    // time left moves on.
    connect(clock_, &QTimer::timeout, this, &TransferPanel::Show);
}

// Bypasses the progress: Show later replaces the step and detail text and clears both tooltips, so
// the warning stays only until a transfer begins.
void TransferPanel::Warn(const QString& text) {
    const QString line = QStringLiteral("注意：") + text;
    log_->appendPlainText(line);
    // The whole text is too long for the step line; the detail below it wraps.
    step_->setText(QStringLiteral("注意：串口設置不完整"));
    step_->setToolTip(line);
    detail_->setText(text);
    detail_->setToolTip(line);
}

void TransferPanel::Begin(qsizetype imageLength) {
    // A new progress for each transfer, timed from now, so blocks sent and time left start over
    // while the log keeps earlier transfers' lines.
    progress_ = download::TransferProgress(imageLength, Clock::now());
    // An empty image has no block; the bar then fills when the board has given the go-ahead.
    bar_->setRange(0, std::max(progress_.Blocks(), 1));
    bar_->setValue(0);
    // Started before the first Show, so the time left counts down even while the board sends no
    // line.
    clock_->start();
    Show();
}

void TransferPanel::Line(const QString& line) {
    log_->appendPlainText(line);
    // The log takes the raw line first, whatever the progress makes of it.
    progress_.Line(line, Clock::now());
    Show();
}

void TransferPanel::Retrying(int attempt) {
    progress_.Retrying(attempt);
    Show();
}

void TransferPanel::End(const download::TransferOutcome& outcome) {
    clock_->stop();
    const bool succeeded = outcome.result == download::TransferResult::Succeeded;
    step_->setText(succeeded ? QStringLiteral("下載成功") : QStringLiteral("下載失敗"));
    // On failure the bar stays at the blocks the board took, showing how far the transfer got.
    if (succeeded) bar_->setValue(bar_->maximum());
    // The step already says failed; the reason stays in sight after its message box has gone.
    detail_->setText(outcome.message.section(QStringLiteral("："), 1));
    detail_->setToolTip(outcome.message);
    if (!outcome.systemText.isEmpty()) Note(outcome.systemText);
}

void TransferPanel::Note(const QString& systemText) {
    log_->appendPlainText(QStringLiteral("系統信息：") + systemText);
}

void TransferPanel::Show() {
    step_->setText(progress_.StepText());
    step_->setToolTip({});
    detail_->setToolTip({});
    // With no blocks the range from Begin is 0 to 1, so the bar reads 0/1 until the step is Done
    // and 1/1 after. Otherwise it shows the blocks sent, e.g. 7/20.
    const bool noBlocks = progress_.Blocks() == 0;
    bar_->setValue(noBlocks ? (progress_.CurrentStep() == download::TransferProgress::Step::Done ? 1 : 0)
                            : progress_.BlocksSent());
    // Reads the clock again, so a timer tick alone moves the time left.
    detail_->setText(progress_.DetailText(Clock::now()));
}

}  // namespace varnoki::gui
