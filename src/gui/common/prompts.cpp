/*
 * Each modal question either opens a real Qt dialog or, in scripted mode, appends its text to
 * shown_ and takes its answer from a queue. An empty queue gives the cancelling answer: an empty
 * file name, Cancel, false or a default RecoveryChoice. File dialogs share one settings entry per
 * file kind: SaveFileName and OpenFileName store the folder of the file chosen, and StartFolder
 * reads it when the next dialog opens. TakeShown hands over and clears everything recorded, so a
 * test sees each text once.
 */
#include "gui/common/prompts.h"

#include <QDir>
#include <QFileDialog>
#include <QFileInfo>
#include <QPrintDialog>
#include <QPrinter>
#include <QPushButton>
#include <QRegularExpression>
#include <QStandardPaths>

#include "gui/common/settings.h"

namespace varnoki::gui {
namespace {

// Keyed by the default suffix, so kinds with the same suffix share one remembered folder; suffix
// "lcs" gives "folders/lcs".
QString FolderKey(const FileKind& kind) { return QStringLiteral("folders/") + kind.defaultSuffix; }

// `folder`: where the dialog opens, the remembered one when empty. `proposedName` (no folder, no
// ending) stands in the name field of a save dialog.
QString RunFileDialog(QWidget* parent, const FileKind& kind, QFileDialog::AcceptMode mode, const QString& folder,
                      const QString& proposedName) {
    QFileDialog dialog(parent, QString(), folder.isEmpty() ? Prompts::StartFolder(kind) : folder);
    dialog.setNameFilter(kind.filter);
    dialog.setAcceptMode(mode);
    // Without the read-only flag the person can make and rename folders inside the dialog.
    dialog.setOption(QFileDialog::ReadOnly, false);
    // Qt's own dialog on every desktop: it speaks the program's language, and it asks about an existing
    // file under the name with the ending added. A desktop's dialog may check only the name as typed,
    // before the ending is added, and let "old" replace old.lcs without a word.
    dialog.setOption(QFileDialog::DontUseNativeDialog, true);
    if (mode == QFileDialog::AcceptOpen) {
        // Only a file that already exists can be accepted.
        dialog.setFileMode(QFileDialog::ExistingFile);
    } else {
        dialog.setFileMode(QFileDialog::AnyFile);
        // Appended by the dialog when the typed name has no ending, e.g. "robot" becomes
        // "robot.lcs" with suffix "lcs".
        dialog.setDefaultSuffix(kind.defaultSuffix);
        // "PNG 圖片(*.png)" chosen: a name typed without extension gets ".png" (the dialog itself gives a
        // name in the name field the new ending).
        QObject::connect(&dialog, &QFileDialog::filterSelected, &dialog, [&dialog](const QString& filter) {
            // Takes the first "*.ext" pattern in the filter's text: "PNG 圖片(*.png)" gives "png"; a
            // filter with no such pattern leaves the previous suffix.
            const QRegularExpressionMatch suffix = QRegularExpression(QStringLiteral("\\*\\.(\\w+)")).match(filter);
            if (suffix.hasMatch()) dialog.setDefaultSuffix(suffix.captured(1));
        });
        // The proposed name gets the kind's default ending, so "robot" with suffix "lcs" shows as
        // "robot.lcs".
        if (!proposedName.isEmpty()) dialog.selectFile(proposedName + QLatin1Char('.') + kind.defaultSuffix);
    }
    // Cancelling, or accepting with nothing selected, gives an empty string, which RememberFolder
    // then ignores.
    if (dialog.exec() != QDialog::Accepted || dialog.selectedFiles().isEmpty()) return {};
    return dialog.selectedFiles().first();
}

}  // namespace

// A remembered folder counts only while it is still a directory; after that come the documents
// folder, then the home folder.
QString Prompts::StartFolder(const FileKind& kind) {
    const QString remembered = ProgramSettings().value(FolderKey(kind)).toString();
    if (!remembered.isEmpty() && QFileInfo(remembered).isDir()) return remembered;
    // An empty location fails the isDir check and falls through to the home folder.
    const QString documents = QStandardPaths::writableLocation(QStandardPaths::DocumentsLocation);
    return QFileInfo(documents).isDir() ? documents : QDir::homePath();
}

// Cancelling keeps the old folder; otherwise the folder holding the chosen file is stored, not the
// file itself.
void Prompts::RememberFolder(const FileKind& kind, const QString& chosen) {
    if (chosen.isEmpty()) return;
    ProgramSettings().setValue(FolderKey(kind), QFileInfo(chosen).absolutePath());
}

// An exhausted queue answers as a cancelled dialog does.
QString Prompts::NextFileName() { return fileNames_.isEmpty() ? QString() : fileNames_.dequeue(); }

QString Prompts::OpenFileName(QWidget* parent, const FileKind& kind, const QString& folder) {
    QString name;
    if (scripted_) {
        // Recorded as "open:" and the filter, plus " in " and the folder when the caller gave one.
        shown_ << QStringLiteral("open:") + kind.filter +
                      (folder.isEmpty() ? QString() : QStringLiteral(" in ") + folder);
        name = NextFileName();
    } else {
        name = RunFileDialog(parent, kind, QFileDialog::AcceptOpen, folder, {});
    }
    // A folder the caller chose is not remembered.
    if (folder.isEmpty()) RememberFolder(kind, name);
    return name;
}

QString Prompts::SaveFileName(QWidget* parent, const FileKind& kind, const QString& proposedName) {
    QString name;
    if (scripted_) {
        shown_ << QStringLiteral("save:") + kind.filter +
                      (proposedName.isEmpty() ? QString() : QStringLiteral(" 「%1」").arg(proposedName));
        name = NextFileName();
        // Mimics the dialog's default suffix with the kind's own: "robot" becomes "robot.lcs",
        // while "a.txt" keeps its ending.
        if (!name.isEmpty() && QFileInfo(name).suffix().isEmpty()) name += QLatin1Char('.') + kind.defaultSuffix;
    } else {
        name = RunFileDialog(parent, kind, QFileDialog::AcceptSave, {}, proposedName);
    }
    // Every save, scripted or not, moves the remembered folder to where the file went.
    RememberFolder(kind, name);
    return name;
}

QMessageBox::StandardButton Prompts::AskYesNoCancel(QWidget* parent, const QString& text) {
    if (scripted_) {
        shown_ << text;
        // The same fallback as AskChoice: no queued answer means Cancel.
        return answers_.isEmpty() ? QMessageBox::Cancel : answers_.dequeue();
    }
    return QMessageBox::warning(parent, QStringLiteral("警告"), text,
                                QMessageBox::Yes | QMessageBox::No | QMessageBox::Cancel, QMessageBox::Yes);
}

QMessageBox::StandardButton Prompts::AskChoice(QWidget* parent, const QString& text, const QString& yes,
                                               const QString& no) {
    if (scripted_) {
        shown_ << text;
        return answers_.isEmpty() ? QMessageBox::Cancel : answers_.dequeue();
    }
    QMessageBox box(QMessageBox::Warning, QStringLiteral("請確認"), text,
                    QMessageBox::Yes | QMessageBox::No | QMessageBox::Cancel, parent);
    const std::pair<QMessageBox::StandardButton, QString> captions[] = {
        {QMessageBox::Yes, yes}, {QMessageBox::No, no}, {QMessageBox::Cancel, QStringLiteral("取消")}};
    for (const auto& [button, caption] : captions) {
        // button() finds the standard buttons the constructor made, so each gets its caption here.
        box.button(button)->setText(caption);
        // The style's pictures mean yes and no; a named choice is neither.
        box.button(button)->setIcon({});
    }
    box.setDefaultButton(QMessageBox::Yes);
    box.setEscapeButton(QMessageBox::Cancel);
    // exec returns the value of the standard button pressed, so the cast gives Yes, No or Cancel.
    return static_cast<QMessageBox::StandardButton>(box.exec());
}

bool Prompts::AskYesNo(QWidget* parent, const QString& text) {
    if (scripted_) {
        shown_ << text;
        // A missing answer, or any answer but Yes, counts as No, Cancel included.
        return !answers_.isEmpty() && answers_.dequeue() == QMessageBox::Yes;
    }
    return QMessageBox::question(parent, QStringLiteral("請確認"), text, QMessageBox::Yes | QMessageBox::No,
                                 QMessageBox::No) == QMessageBox::Yes;
}

void Prompts::ShowInformation(QWidget* parent, const QString& text) {
    if (scripted_) {
        shown_ << text;
        return;
    }
    QMessageBox::information(parent, QStringLiteral("信息"), text);
}

void Prompts::ShowError(QWidget* parent, const QString& text) {
    if (scripted_) {
        shown_ << text;
        return;
    }
    QMessageBox::critical(parent, QStringLiteral("錯誤"), text);
}

RecoveryChoice Prompts::ChooseRecovery(QWidget* parent, const QString& text, const QStringList& rows) {
    if (scripted_) {
        shown_ << text + QLatin1Char('\n') + rows.join(QLatin1Char('\n'));
        // The default choice restores nothing (-1) and discards nothing.
        return recoveryChoices_.isEmpty() ? RecoveryChoice{} : recoveryChoices_.dequeue();
    }
    RecoveryChoiceDialog dialog(parent, text, rows);
    // The result code is not used: Choice holds whatever Restore and Discard set, and "later" or
    // closing leaves it unchanged.
    dialog.exec();
    return dialog.Choice();
}

bool Prompts::AskPrinter(QWidget* parent, QPrinter& printer) {
    if (scripted_) {
        shown_ << QStringLiteral("print");
        // No queued file reads as a cancelled print dialog.
        if (printFiles_.isEmpty()) return false;
        // Printing into a PDF lets a test check the output without a printer.
        printer.setOutputFormat(QPrinter::PdfFormat);
        printer.setOutputFileName(printFiles_.dequeue());
        return true;
    }
    QPrintDialog dialog(&printer, parent);
    return dialog.exec() == QDialog::Accepted;
}

QStringList Prompts::TakeShown() {
    QStringList shown;
    // Swapping leaves shown_ empty, so the next call returns only texts recorded after this one.
    shown.swap(shown_);
    return shown;
}

}  // namespace varnoki::gui
