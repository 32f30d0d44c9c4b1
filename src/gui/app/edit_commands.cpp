/*
 * Carries out the editing commands on the chart and the panes reached through the Parts
 * references, which must all outlive this object. Each command first checks the chart's selection
 * and explains any refusal on the status line through Say. Changes to the chart go through
 * ChartHistory::RecordStep so that undo can take them back. Copy places the block on the system
 * clipboard under a private MIME type, with the record as text beside it. Export and print show
 * any Error in a prompt. The constructor keeps the undo and redo actions in step with the undo
 * stack.
 */
#include "gui/app/edit_commands.h"

#include <QAction>
#include <QApplication>
#include <QClipboard>
#include <QDir>
#include <QFileInfo>
#include <QMimeData>
#include <QPlainTextEdit>
#include <QPrinter>
#include <QStatusBar>

#include "core/chart/block_clip.h"
#include "core/chart/catalogue.h"
#include "core/chart/chart.h"
#include "core/document/session.h"
#include "core/error.h"
#include "core/text/big5.h"
#include "draw/chart_picture.h"
#include "gui/app/commands.h"
#include "gui/app/text_zoom.h"
#include "gui/chart/chart_history.h"
#include "gui/chart/chart_print.h"
#include "gui/chart/chart_view.h"
#include "gui/chart/zoom_steps.h"
#include "gui/common/prompts.h"

namespace varnoki::gui {
namespace {

// The clipboard format of a copied block, so that another running copy of the program can paste it.
const QString kBlockMimeType = QStringLiteral("application/x-varnoki-block");
const FileKind kPictureFiles{QStringLiteral("PNG 圖片(*.png);;SVG 圖片(*.svg)"), QStringLiteral("png")};
// Picture pixels per chart pixel of an exported PNG: sharp on a projector and in a printed worksheet.
constexpr int kExportScale = 2;
// Status-line messages vanish after 15 seconds.
constexpr int kStatusMilliseconds = 15000;

}  // namespace

// Any of the four stack signals can change the two actions' enabled state, text or tip. The first
// call sets them for whatever the stack holds now.
EditCommands::EditCommands(Parts parts, QObject* parent) : QObject(parent), p_(parts) {
    QUndoStack& stack = p_.history.Stack();
    connect(&stack, &QUndoStack::canUndoChanged, this, &EditCommands::UpdateUndoTexts);
    connect(&stack, &QUndoStack::canRedoChanged, this, &EditCommands::UpdateUndoTexts);
    connect(&stack, &QUndoStack::undoTextChanged, this, &EditCommands::UpdateUndoTexts);
    connect(&stack, &QUndoStack::redoTextChanged, this, &EditCommands::UpdateUndoTexts);
    UpdateUndoTexts();
}

// setText comes before setToolTip, because WithKey reads action->text(). If the next undo step is
// named "移動", the text becomes "撤銷 移動" and the tip "撤銷 移動 (Ctrl+Z)". With nothing to undo, the
// action is disabled and says just "撤銷".
void EditCommands::UpdateUndoTexts() {
    const QUndoStack& stack = p_.history.Stack();
    const auto update = [](QAction* action, const QString& verb, bool can, const QString& step) {
        action->setEnabled(can);
        action->setText(can ? QStringLiteral("%1 %2").arg(verb, step) : verb);
        action->setToolTip(WithKey(action->text(), *action));
    };
    update(p_.commands.Action(Command::Undo), QStringLiteral("撤銷"), stack.canUndo(), stack.undoText());
    update(p_.commands.Action(Command::Redo), QStringLiteral("重做"), stack.canRedo(), stack.redoText());
}

void EditCommands::Say(const QString& text) { p_.status.showMessage(text, kStatusMilliseconds); }

// With no clip for the selection, only the message is shown and the clipboard is left as it was.
// On success the clipboard takes ownership of the QMimeData, and any earlier message is cleared.
void EditCommands::Copy() {
    const std::optional<chart::BlockClip> clip = chart::ClipOfBlock(p_.chart, p_.chart.Flow().SelectedObject());
    if (!clip) {
        Say(QStringLiteral("請先點擊要複製的模塊。"));
        return;
    }
    auto* data = new QMimeData;
    const std::string bytes = chart::EncodeBlockClip(*clip);
    data->setData(kBlockMimeType, QByteArray(bytes.data(), static_cast<qsizetype>(bytes.size())));
    // For any other program: the record as text.
    data->setText(text::Big5ToUnicode(text::Big5View(clip->record)));
    QApplication::clipboard()->setMimeData(data);
    p_.status.clearMessage();
}

// Copy runs before the removal, because ClipOfBlock reads the block from the chart. The removal is
// recorded as one undo step.
void EditCommands::Cut() {
    const chart::ObjectId block = p_.chart.Flow().SelectedObject();
    if (!p_.chart.IsBlock(block)) {
        Say(QStringLiteral("請先點擊要剪切的模塊。"));
        return;
    }
    Copy();
    p_.history.RecordStep("剪切", block, [&] {
        p_.chart.RemoveBlock(block);
        return true;
    });
}

// The same check as Cut, then the removal as one undo step, with no clipboard change.
void EditCommands::Delete() {
    const chart::ObjectId block = p_.chart.Flow().SelectedObject();
    if (!p_.chart.IsBlock(block)) {
        Say(QStringLiteral("請先點擊要刪除的模塊。"));
        return;
    }
    p_.history.RecordStep("刪除", block, [&] {
        p_.chart.RemoveBlock(block);
        return true;
    });
    p_.status.clearMessage();
}

// The clipboard is checked before the selection, so an empty clipboard is reported even when no
// spot is selected. The step's lambda returns false when PasteBlock gives kNoObject.
void EditCommands::Paste() {
    const QMimeData* data = QApplication::clipboard()->mimeData();
    // mimeData() can be null; empty bytes make DecodeBlockClip return no clip.
    const QByteArray bytes = data ? data->data(kBlockMimeType) : QByteArray();
    const std::optional<chart::BlockClip> clip = chart::DecodeBlockClip(std::string_view(bytes.data(), bytes.size()));
    if (!clip) {
        Say(QStringLiteral("剪貼板上沒有模塊：請先複製或剪切一個模塊。"));
        return;
    }
    // A paste needs a selected spot between blocks; IndexOfSpot gives -1 for anything else.
    if (p_.chart.IndexOfSpot(p_.chart.Flow().SelectedObject()) == -1) {
        Say(QStringLiteral("請先點擊方塊之間的小長方形，再粘貼模塊。"));
        return;
    }
    chart::ObjectId pasted = chart::kNoObject;
    p_.history.RecordStep("粘貼", chart::FindKind(clip->kind), [&] {
        pasted = chart::PasteBlock(p_.chart, *clip, p_.session.VoiceWords());
        return pasted != chart::kNoObject;
    });
    p_.status.clearMessage();
}

void EditCommands::Zoom(int steps) {
    // The pane with the focus grows: the text for reading it out, the chart otherwise.
    if (p_.memo.hasFocus()) {
        // Only the text pane itself having the focus counts; 0 steps resets it to 100.
        p_.textZoom.SetZoom(steps == 0 ? 100 : SteppedZoom(p_.textZoom.Zoom(), steps));
        return;
    }
    p_.view.SetZoom(steps == 0 ? 100 : SteppedZoom(p_.view.Zoom(), steps));
}

// Used for the print job and the exported picture: the file name with its extension, or a fixed
// untitled name when the chart has no file.
QString EditCommands::DocumentName() const {
    const QString& path = p_.session.FileName();
    return path.isEmpty() ? QStringLiteral("未命名流程圖") : QFileInfo(path).fileName();
}

// The proposed name is the document's name without its last suffix ("a.b.c" gives "a.b"). An empty
// path from the dialog means it was cancelled, and nothing is written.
void EditCommands::ExportPicture() {
    const QString& document = p_.session.FileName();
    const QString proposed = document.isEmpty() ? QStringLiteral("流程圖") : QFileInfo(document).completeBaseName();
    const QString path = p_.prompts.SaveFileName(&p_.window, kPictureFiles, proposed);
    if (path.isEmpty()) return;
    try {
        draw::ExportChartPicture(p_.chart, p_.view.Look(), path, DocumentName(), kExportScale);
    } catch (const Error& error) {
        p_.prompts.ShowError(&p_.window, QString::fromUtf8(error.what()));
        return;
    }
    Say(QStringLiteral("流程圖已導出到「%1」。").arg(QDir::toNativeSeparators(path)));
}

// Cancelling the printer dialog prints nothing. PrintChart returns the page count that the status
// message reports.
void EditCommands::Print() {
    QPrinter printer(QPrinter::HighResolution);
    printer.setDocName(DocumentName());
    if (!p_.prompts.AskPrinter(&p_.window, printer)) return;
    int pages = 0;
    try {
        pages = PrintChart(printer, p_.chart, p_.view.Look(), DocumentName());
    } catch (const Error& error) {
        p_.prompts.ShowError(&p_.window, QString::fromUtf8(error.what()));
        return;
    }
    Say(QStringLiteral("流程圖已送去打印，共 %1 頁。").arg(pages));
}

}  // namespace varnoki::gui
