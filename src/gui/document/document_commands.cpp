/*
 * Carries out the main window's file commands over one session: new, open, open example, save,
 * save as, the text memo's load and save, and recovery copies. Each command that replaces the
 * chart first asks AskToSave and stops when it answers false. After a change, each such command
 * updates the caption, clears the memo, reports on the status line, and syncs the recovery copy.
 * Errors thrown by the session and the file code become error dialogs through Prompts. recovery_
 * exists only after KeepRecoveryCopies, and until then syncing and discarding do nothing.
 */
#include "gui/document/document_commands.h"

#include <QDir>
#include <QFileInfo>
#include <QLocale>
#include <QPlainTextEdit>
#include <QStatusBar>
#include <QWidget>

#include "core/chart/chart.h"
#include "core/codegen/program_text_file.h"
#include "core/document/recovery_folder.h"
#include "core/document/shared_folder.h"
#include "core/document/voice_words.h"
#include "core/error.h"
#include "core/files/files.h"
#include "core/text/big5.h"
#include "gui/common/app_info.h"
#include "gui/common/prompts.h"
#include "gui/document/recovery_keeper.h"

namespace varnoki::gui {
namespace {

const FileKind kChartFiles{QStringLiteral("流程圖文件(*.lcs)"), QStringLiteral("lcs")};
const FileKind kTextFiles{QStringLiteral("VARNOKI文件文本格式(*.txt)"), QStringLiteral("txt")};

// How long a status line message stays: long enough to read, gone before it is stale.
constexpr int kStatusMilliseconds = 15000;

// Error messages are taken as UTF-8.
QString Message(const Error& error) { return QString::fromUtf8(error.what()); }
QString Shown(const QString& path) { return QDir::toNativeSeparators(path); }

// Each Big5 line is decoded, and the lines are joined with "\n" into the memo.
void ShowLines(QPlainTextEdit& memo, const std::vector<std::string>& lines) {
    QStringList shown;
    for (const std::string& line : lines) shown << text::Big5ToUnicode(text::Big5View(line));
    memo.setPlainText(shown.join(QLatin1Char('\n')));
}

}  // namespace

// The session gets the voice word list found beside the program, loaded once here.
DocumentCommands::DocumentCommands(QWidget& window, chart::Chart& chart, QPlainTextEdit& memo, Prompts& prompts,
                                   QStatusBar& status)
    : window_(window),
      memo_(memo),
      prompts_(prompts),
      status_(status),
      session_(chart, document::LoadVoiceWordsBesideProgram()) {}

DocumentCommands::~DocumentCommands() = default;

void DocumentCommands::Say(const QString& text) { status_.showMessage(text, kStatusMilliseconds); }

// Without a file name the title is the bare application title; otherwise the file name without its
// folder is appended.
void DocumentCommands::UpdateCaption() {
    const QString& path = session_.FileName();
    window_.setWindowTitle(path.isEmpty()
                               ? kApplicationTitle
                               : QStringLiteral("%1 - %2").arg(kApplicationTitle, QFileInfo(path).fileName()));
}

// True means the caller may discard the current chart: nothing to save, "No", or a save that
// succeeded; Cancel, a failed save or a cancelled name dialog give false.
bool DocumentCommands::AskToSave() {
    if (!session_.ShouldAskToSave()) return true;
    switch (prompts_.AskYesNoCancel(&window_, session_.SaveQuestion())) {
        case QMessageBox::Yes: {
            // The person asked for the chart to be kept: unless it really was saved, the command
            // that asked must stop with the chart as it is, or the work is gone.
            const QString path = session_.FileName().isEmpty() ? AskChartFileName() : session_.FileName();
            if (!path.isEmpty()) return SaveTo(path);
            // A refused name has said why already; a cancelled dialog gets its own line.
            if (!refusedName_) Say(QStringLiteral("流程圖沒有保存，所以什麼都沒有改變。"));
            return false;
        }
        case QMessageBox::No:
            return true;
        default:
            return false;
    }
}

// The chart is emptied before the caption and memo follow, and the recovery copy is synced last,
// so it holds the new empty chart.
bool DocumentCommands::New() {
    if (!AskToSave()) return false;
    session_.New();
    UpdateCaption();
    memo_.clear();
    SyncRecoveryCopy();
    return true;
}

// Any earlier keeper is replaced; left-behind copies are offered before the first sync, so a
// restored chart is what this program's own copy starts from, and the timer starts only after
// that.
bool DocumentCommands::KeepRecoveryCopies(const QString& folder, std::chrono::milliseconds interval) {
    recovery_ = std::make_unique<RecoveryKeeper>(session_, folder, interval, [this](const QString& reason) {
        Say(QStringLiteral("無法保存恢復副本：%1").arg(reason));
    });
    const bool restored = OfferLeftBehindCopies(folder);
    SyncRecoveryCopy();
    recovery_->Start();
    return restored;
}

// Returns false without asking when no copies are left behind; otherwise the claimed copies are
// listed, newest first as the prompt text says.
bool DocumentCommands::OfferLeftBehindCopies(const QString& folder) {
    std::vector<document::LeftBehindCopy> copies = document::ClaimLeftBehindCopies(folder);
    if (copies.empty()) return false;
    QStringList rows;
    bool fromOtherComputers = false;
    for (const document::LeftBehindCopy& copy : copies) {
        const document::RecoveredChart& chart = copy.Chart();
        const QString name = chart.documentName.isEmpty()
                                 ? QStringLiteral("未命名的流程圖")
                                 : QStringLiteral("流程圖「%1」").arg(Shown(chart.documentName));
        // An empty OtherComputer means a copy from this computer, shown with a full date and time;
        // other computers' copies show the computer's name and a shorter date.
        if (copy.OtherComputer().isEmpty()) {
            rows << QStringLiteral("%1，副本保存於 %2")
                        .arg(name,
                             QLocale().toString(chart.writtenAt.toLocalTime(), QStringLiteral("yyyy-MM-dd HH:mm:ss")));
        } else {
            // A home folder on the school's server: the pupil needs to know which computer it was.
            fromOtherComputers = true;
            rows << QStringLiteral("%1，在電腦 %2 上，%3")
                        .arg(name, copy.OtherComputer(),
                             QLocale().toString(chart.writtenAt.toLocalTime(), QStringLiteral("M 月 d 日 HH:mm")));
        }
    }
    QString text = QStringLiteral(
        "程序上次沒有正常結束，下面的流程圖有未保存的更改，最新的在最上面。\n"
        "選一個恢復，不要的可以捨棄。");
    if (fromOtherComputers) {
        text += QStringLiteral(
            "\n在其他電腦上保存的副本，那台電腦上的程序可能還開著它：只有恢復或捨棄時才會動它，"
            "以後再說就原樣留著。");
    }
    const RecoveryChoice choice = prompts_.ChooseRecovery(&window_, text, rows);
    // The discarded copies are removed first; copies.at throws std::out_of_range for an index
    // outside the list.
    for (const int discarded : choice.discard) copies.at(discarded).Remove();
    bool restored = false;
    // A negative restore index means none was chosen.
    if (choice.restore >= 0) {
        document::LeftBehindCopy& chosen = copies.at(choice.restore);
        try {
            session_.Restore(chosen.Chart().documentBytes, chosen.Chart().documentName);
            UpdateCaption();
            memo_.clear();
            // The chart is in this program's own copy before the one it came from goes.
            SyncRecoveryCopy();
            chosen.Remove();
            restored = true;
        } catch (const Error& error) {
            prompts_.ShowError(&window_, Message(error));
        }
    }
    // For example, with 3 copies, 1 discarded and 1 restored: 3 > 1 + 1, so one copy is kept and
    // reported.
    const bool someKept = static_cast<qsizetype>(copies.size()) > choice.discard.size() + (restored ? 1 : 0);
    QString said = restored ? QStringLiteral("已恢復未保存的更改，請記得保存。") : QString();
    // When nothing was restored but copies were kept, only the "kept" line is shown.
    if (someKept)
        said += QStringLiteral("沒有恢復的副本保留著，下次啟動程序時再列出。");
    else if (!restored)
        said = QStringLiteral("已捨棄恢復副本。");
    Say(said);
    return restored;
}

void DocumentCommands::Leave() {
    if (recovery_) recovery_->Discard();
}

void DocumentCommands::SyncRecoveryCopy() {
    if (recovery_) recovery_->Sync();
}

// A cancelled file dialog gives false, leaving the chart as it is.
bool DocumentCommands::Open() {
    if (!AskToSave()) return false;
    const QString path = prompts_.OpenFileName(&window_, kChartFiles);
    return !path.isEmpty() && Load(path);
}

bool DocumentCommands::Open(const QString& path) { return AskToSave() && Load(path); }

bool DocumentCommands::OpenExample() {
    if (!AskToSave()) return false;
    const QString path = prompts_.OpenFileName(&window_, kChartFiles, document::ExamplesFolder());
    if (path.isEmpty()) return false;
    try {
        // The example is read from its file and restored with an empty document name.
        session_.Restore(files::View(files::ReadWholeFile(path, QStringLiteral("流程圖文件"))), QString());
    } catch (const Error& error) {
        prompts_.ShowError(&window_, Message(error));
        return false;
    }
    UpdateCaption();
    memo_.clear();
    Say(QStringLiteral("已打開範例「%1」。保存時請給它取一個自己的名字。").arg(QFileInfo(path).completeBaseName()));
    SyncRecoveryCopy();
    return true;
}

// A wrong extension and a missing file are reported on the status line without a dialog; only
// errors from the session itself get an error dialog.
bool DocumentCommands::Load(const QString& path) {
    if (!document::HasDocumentExtension(path)) {
        Say(QStringLiteral("只能打開名稱以 .lcs 結尾的流程圖文件。"));
        return false;
    }
    if (!QFileInfo::exists(path)) {
        Say(QStringLiteral("找不到文件「%1」。").arg(Shown(path)));
        return false;
    }
    try {
        session_.Open(path);
    } catch (const Error& error) {
        prompts_.ShowError(&window_, Message(error));
        return false;
    }
    UpdateCaption();
    memo_.clear();
    Say(QStringLiteral("已打開「%1」。").arg(Shown(path)));
    SyncRecoveryCopy();
    return true;
}

// Empty both when the dialog is cancelled and when the name lacks .lcs; refusedName_ tells the two
// apart for AskToSave.
QString DocumentCommands::AskChartFileName() {
    const QString path = prompts_.SaveFileName(&window_, kChartFiles);
    refusedName_ = !path.isEmpty() && !document::HasDocumentExtension(path);
    if (!refusedName_) return path;
    Say(QStringLiteral("流程圖文件的名稱必須以 .lcs 結尾，沒有保存，什麼都沒有改變。"));
    return {};
}

// On failure the caption, status line and recovery copy are left as they were.
bool DocumentCommands::SaveTo(const QString& path) {
    try {
        session_.Save(path);
    } catch (const Error& error) {
        prompts_.ShowError(&window_, Message(error));
        return false;
    }
    UpdateCaption();
    Say(QStringLiteral("已保存到「%1」。").arg(Shown(path)));
    SyncRecoveryCopy();
    return true;
}

// With no file name yet, a name is asked for, and an empty answer saves nothing.
void DocumentCommands::Save() {
    const QString path = session_.FileName().isEmpty() ? AskChartFileName() : session_.FileName();
    if (!path.isEmpty()) SaveTo(path);
}

void DocumentCommands::SaveAs() {
    const QString path = AskChartFileName();
    if (!path.isEmpty()) SaveTo(path);
}

// Replaces only the memo's text and never the chart, so it does not ask to save; a path that does
// not exist returns silently.
void DocumentCommands::LoadText() {
    const QString path = prompts_.OpenFileName(&window_, kTextFiles);
    if (path.isEmpty() || !QFileInfo::exists(path)) return;
    try {
        const codegen::LoadedProgramText loaded = codegen::LoadProgramTextFile(path);
        ShowLines(memo_, loaded.lines);
        if (loaded.convertedFromUtf8) Say(QStringLiteral("「%1」是 UTF-8 文本，已轉換為 Big5。").arg(Shown(path)));
    } catch (const Error& error) {
        prompts_.ShowError(&window_, Message(error));
    }
}

// Unlike chart files, the text file's name is not checked for an extension.
void DocumentCommands::SaveText() {
    const QString path = prompts_.SaveFileName(&window_, kTextFiles);
    if (path.isEmpty()) return;
    try {
        codegen::WriteProgramTextFile(path, codegen::EncodeProgramText(memo_.toPlainText()));
    } catch (const Error& error) {
        prompts_.ShowError(&window_, Message(error));
    }
}

}  // namespace varnoki::gui
