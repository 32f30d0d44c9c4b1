#pragma once

// Every modal question the main window asks goes through here: file dialogs and message boxes.
// A test switches it to scripted mode and queues the answers a person would give; an unexpected
// question in scripted mode is answered with Cancel and recorded, so a test never hangs on a dialog.

#include <QMessageBox>
#include <QQueue>
#include <QString>
#include <QStringList>

#include "gui/common/recovery_choice_dialog.h"

class QPrinter;
class QWidget;

namespace varnoki::gui {

struct FileKind {
    QString filter;         // e.g. "流程圖文件(*.lcs)"; several separated by ";;"
    QString defaultSuffix;  // appended to a name typed without extension (save dialogs only); with
                            // several filters, the one chosen gives its own
};

class Prompts {
public:
    // Where a file dialog for `kind` opens: the folder of the last file chosen for that kind (kept
    // between runs), else the user's documents folder.
    static QString StartFolder(const FileKind& kind);

    // Empty when the person cancelled. Given a `folder`, the dialog opens there and the choice is not
    // remembered: a folder the program offers (its examples) is not where the person keeps files.
    QString OpenFileName(QWidget* parent, const FileKind& kind, const QString& folder = {});
    // `proposedName` (a name without folder or ending) stands in the name field when it opens, with
    // the ending of the type chosen.
    QString SaveFileName(QWidget* parent, const FileKind& kind, const QString& proposedName = {});
    // A warning with Yes, No and Cancel; returns the button pressed.
    QMessageBox::StandardButton AskYesNoCancel(QWidget* parent, const QString& text);
    // A question with two named choices and "取消": Yes stands for `yes` (the default, Enter), No for
    // `no`, Cancel for "取消" (and Escape); returns the one pressed.
    QMessageBox::StandardButton AskChoice(QWidget* parent, const QString& text, const QString& yes, const QString& no);
    // A question with Yes and No, No the default; true for Yes.
    bool AskYesNo(QWidget* parent, const QString& text);
    void ShowInformation(QWidget* parent, const QString& text);
    void ShowError(QWidget* parent, const QString& text);
    // Offers the charts in `rows` (newest first) to restore one and discard others; closing it
    // keeps them all. Scripted: the queued choice, else nothing restored or discarded.
    RecoveryChoice ChooseRecovery(QWidget* parent, const QString& text, const QStringList& rows);
    // The print dialog; false when the person cancelled.
    bool AskPrinter(QWidget* parent, QPrinter& printer);

    // Scripted mode for tests.
    void SetScripted(bool scripted) { scripted_ = scripted; }
    void QueueFileName(const QString& name) { fileNames_.enqueue(name); }
    void QueueAnswer(QMessageBox::StandardButton answer) { answers_.enqueue(answer); }
    void QueueRecoveryChoice(const RecoveryChoice& choice) { recoveryChoices_.enqueue(choice); }
    // The next print dialog prints into this PDF file; with none queued it is cancelled.
    void QueuePrintFile(const QString& pdf) { printFiles_.enqueue(pdf); }
    // Texts of the questions and errors shown since the last call, in order; a save dialog as
    // "save:FILTER", followed by " 「NAME」" when it proposed a name.
    QStringList TakeShown();

private:
    QString NextFileName();
    static void RememberFolder(const FileKind& kind, const QString& chosen);
    bool scripted_ = false;
    QQueue<QString> fileNames_;
    QQueue<QMessageBox::StandardButton> answers_;
    QQueue<QString> printFiles_;
    QQueue<RecoveryChoice> recoveryChoices_;
    QStringList shown_;
};

}  // namespace varnoki::gui
