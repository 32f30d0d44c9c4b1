#pragma once

// Helpers for driving the download window as a pupil would, against the test board on a
// pseudo-terminal.

#include <QApplication>
#include <QComboBox>
#include <QDialog>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QProgressBar>
#include <QPushButton>
#include <QTest>
#include <QTimer>
#include <functional>

#include "core/download/image_file.h"
#include "core/text/big5.h"
#include "gui/download/download_window_names.h"
#include "main_window_fixture.h"
#include "pty_board.h"

namespace varnoki::gui::testing {

inline QPushButton& Button(QWidget& window, const char* name) { return *Find<QPushButton>(window, name); }
inline QString Text(QWidget& window, const char* name) { return Find<QLabel>(window, name)->text(); }
inline QProgressBar& Bar(QWidget& window) { return *Find<QProgressBar>(window, kTransferBar); }

// A program text of `lines` lines, long enough for several blocks.
inline QString LongProgram(int lines) {
    QStringList text = {QStringLiteral("10 REM \"VARNOKI\"")};
    for (int n = 2; n <= lines; ++n) text << QStringLiteral("%1 REM \"DELAY 100\"").arg(n * 10);
    return text.join(QLatin1Char('\n'));
}

inline QByteArray ImageOf(const QString& program) {
    std::vector<std::string> lines;
    for (const QString& line : program.split(QLatin1Char('\n'))) lines.push_back(text::UnicodeToBig5(line).bytes());
    return download::PrepareImageForDownload(lines).bytes;
}

enum class By { Mouse, Keyboard };

// Types the device into the port box and presses "打開串口" (or Enter), as a pupil would.
inline void OpenPort(QWidget& window, const QString& device, By by = By::Mouse) {
    QLineEdit* edit = Find<QComboBox>(window, kPortBox)->lineEdit();
    edit->setFocus();
    edit->selectAll();
    QTest::keyClick(edit, Qt::Key_Delete);
    QTest::keyClicks(edit, device);
    if (by == By::Keyboard)
        QTest::keyClick(edit, Qt::Key_Return);
    else
        QTest::mouseClick(&Button(window, kOpenPortButton), Qt::LeftButton);
}

inline void SetProgram(QWidget& window, const QString& program) {
    Find<QPlainTextEdit>(window, kProgramToSend)->setPlainText(program);
}

// Runs `act` once `dialog` is the modal window the person faces; closes it after, should a failed
// check have left it open, so that the test goes on instead of waiting for ever.
inline void WhenModal(QDialog& dialog, std::function<void()> act) {
    QTimer::singleShot(10, &dialog, [&dialog, act = std::move(act)]() mutable {
        if (QApplication::activeModalWidget() != &dialog) return WhenModal(dialog, std::move(act));
        act();
        if (dialog.isVisible()) dialog.reject();
    });
}

// A board that answers no faster than a real line, so that a transfer takes a while.
inline testboard::BoardOptions SlowBoard() {
    testboard::BoardOptions options = download::testing::FastBoard();
    options.wireSpeed = true;
    return options;
}

}  // namespace varnoki::gui::testing
