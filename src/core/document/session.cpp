/*
 * Keeps a chart's document state between commands: file name, prolog, modified flag and a snapshot
 * text. The snapshot is the root written with the default declaration. IsModified compares the
 * current chart's text against the one kept at the last New, Open, Save or Restore. Open and
 * Restore run every step that can fail before ReplaceChain, and set the members only after it.
 */
#include "core/document/session.h"

#include <QDir>
#include <QFileInfo>

#include "core/document/document.h"
#include "core/document/document_reader.h"
#include "core/document/keepable_values.h"
#include "core/error.h"
#include "core/xml/reader.h"
#include "core/xml/writer.h"

namespace varnoki::document {
namespace {

// The snapshot and the change check never read a file, so their documents always start with the
// default declaration, whatever document was opened.
std::string SnapshotOf(const xml::Element& root) { return xml::WriteDocument(xml::Document{{}, root}); }

}  // namespace

bool HasDocumentExtension(const QString& path) {
    const QString name = QFileInfo(path).fileName();
    const qsizetype dot = name.lastIndexOf(QLatin1Char('.'));
    // The extension runs from the last dot of the file name alone: "a.b.LCS" matches, while
    // "a.lcs.bak" and a name without a dot do not.
    return dot >= 0 && name.mid(dot).compare(QLatin1String(".lcs"), Qt::CaseInsensitive) == 0;
}

DocumentSession::DocumentSession(chart::Chart& chart, std::vector<std::string> voiceWords)
    : chart_(chart), voiceWords_(std::move(voiceWords)), snapshot_(SnapshotOf(xml::Element{})) {}

std::string DocumentSession::CurrentSnapshot() const {
    xml::Document tree;
    BuildDocument(chart_, tree);
    return SnapshotOf(tree.root);
}

bool DocumentSession::IsModified() const {
    try {
        return CurrentSnapshot() != snapshot_;
    } catch (const Error&) {
        return true;
    }
}

bool DocumentSession::IsEmptyChart() const { return chart_.Elements().size() == 3; }

bool DocumentSession::ShouldAskToSave() {
    // Modified is stored before the empty check, so it reflects this call even when no question
    // follows.
    modified_ = IsModified();
    if (IsEmptyChart()) return false;
    return fileName_.isEmpty() || modified_;
}

QString DocumentSession::SaveQuestion() const {
    const QString changed = fileName_.isEmpty() ? QString::fromUtf8("流程圖文件的內容已經被更改,")
                                                : QString::fromUtf8("流程圖文件%1的內容已經被更改,").arg(fileName_);
    return changed + QString::fromUtf8("\r\n是否保存更改?");
}

void DocumentSession::TakeSnapshot() { snapshot_ = CurrentSnapshot(); }

void DocumentSession::New() {
    {
        // The inner scope lets notifications out once the new chart is built, before the state is
        // reset.
        chart::SuspendedNotifications quiet(chart_.Flow());
        chart_.ClearChart();
        chart_.NewChart();
    }
    fileName_.clear();
    modified_ = false;
    TakeSnapshot();
}

void DocumentSession::Open(const QString& path) {
    xml::Document document = ReadDocumentFile(path);
    const std::vector<BlockToAppend> blocks = BlocksOfDocument(document, voiceWords_);
    // The snapshot comes from the blocks, not from the chart, and matches what the chart's
    // document will be after ReplaceChain.
    std::string snapshot = SnapshotOf(DocumentRootOf(blocks));
    // Nothing below can fail: the chart changes only now that the whole document has been read.
    ReplaceChain(chart_, blocks);
    prolog_ = std::move(document.prolog);
    fileName_ = path;
    modified_ = false;
    snapshot_ = std::move(snapshot);
}

std::string DocumentSession::DocumentBytesOfChart() const {
    xml::Document tree{prolog_, {}};
    BuildDocument(chart_, tree);
    return DocumentBytes(tree);
}

void DocumentSession::Restore(std::string_view documentBytes, const QString& fileName) {
    xml::Document document;
    try {
        document = xml::ParseDocument(documentBytes);
    } catch (const xml::ParseError& e) {
        // Only parse errors are wrapped here; BlocksOfDocument raises its own damaged-document
        // message.
        throw Error(DamagedDocumentMessage(QStringLiteral("恢復副本無法讀取：%1").arg(QString::fromUtf8(e.what())))
                        .toStdString());
    }
    const std::vector<BlockToAppend> blocks = BlocksOfDocument(document, voiceWords_);
    ReplaceChain(chart_, blocks);
    prolog_ = std::move(document.prolog);
    fileName_ = fileName;
    modified_ = true;
    // What was last saved is not known here; an empty document differs from any chart, so the chart
    // counts as changed until it is saved.
    snapshot_ = SnapshotOf(xml::Element{});
}

void DocumentSession::Save(const QString& path) {
    // The refusal comes before anything is built or written, so the file and the state stay as
    // they were.
    RequireKeepableValues(chart_);
    xml::Document tree{prolog_, {}};
    BuildDocument(chart_, tree);
    WriteDocumentFile(path, tree);
    fileName_ = path;
    modified_ = false;
    // The snapshot reuses the tree just written rather than building the document again.
    snapshot_ = SnapshotOf(tree.root);
}

}  // namespace varnoki::document
