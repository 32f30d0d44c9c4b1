/*
 * Makes program text from the chart and decides what Download sends. Generate converts each
 * generated Big5 line to Unicode, fills the pane, remembers the text in generated_ and refreshes
 * the problems list even when generation fails. Download compares the pane with generated_ and
 * with what the chart would produce now. It asks before sending a generated program that no longer
 * matches the chart.
 */
#include "gui/app/program_commands.h"

#include <QPlainTextEdit>
#include <QStatusBar>
#include <QStringList>
#include <optional>

#include "core/chart/chart.h"
#include "core/codegen/program_text.h"
#include "core/error.h"
#include "core/text/big5.h"
#include "gui/app/problems_pane.h"
#include "gui/common/prompts.h"
#include "gui/download/download_window.h"

namespace varnoki::gui {
namespace {

constexpr int kStatusMilliseconds = 15000;

// The chart's program as the pane shows it. Throws varnoki::Error when a block cannot be read.
QString ProgramOf(const chart::Chart& chart) {
    QStringList shown;
    for (const std::string& line : codegen::GenerateProgramText(chart))
        shown << text::Big5ToUnicode(text::Big5View(line));
    return shown.join(QLatin1Char('\n'));
}

// Nothing when the chart has no program now: it has changed since any program the pane may hold.
std::optional<QString> CurrentProgramOf(const chart::Chart& chart) {
    try {
        return ProgramOf(chart);
    } catch (const Error&) {
        // An unreadable block counts as no current program, which differs from any pane text, so a
        // generated pane then counts as stale.
        return std::nullopt;
    }
}

}  // namespace

bool ProgramCommands::Generate() {
    bool made = false;
    try {
        generated_ = ProgramOf(p_.chart);
        p_.memo.setPlainText(generated_);
        made = true;
    } catch (const Error& error) {
        p_.prompts.ShowError(&p_.window, QString::fromUtf8(error.what()));
    }
    p_.problems.Refresh();
    return made;
}

void ProgramCommands::Download() {
    const QString pane = p_.memo.toPlainText();
    const std::optional<QString> current = CurrentProgramOf(p_.chart);
    const bool madeFromChart = !generated_.isEmpty() && pane == generated_;
    // Example: after Generate the pane equals generated_, and a block changed since then makes
    // current differ, so the program is stale. An empty pane while the chart has blocks is stale
    // too.
    const bool stale = madeFromChart ? current != pane : pane.isEmpty() && p_.chart.BlockCount() > 0;
    if (stale) {
        switch (p_.prompts.AskChoice(&p_.window, QStringLiteral("流程圖在生成程序之後改過了。"),
                                     QStringLiteral("重新生成並下載"), QStringLiteral("下載原來的程序"))) {
            case QMessageBox::Yes:
                if (!Generate()) return;
                break;
            case QMessageBox::No:
                break;
            default:
                return;
        }
    } else if (!madeFromChart && !pane.isEmpty() && current != pane) {
        p_.status.showMessage(QStringLiteral("下載的是文本窗格中的程序，不是流程圖的程序。"), kStatusMilliseconds);
    }
    p_.download.ShowWithProgram(p_.memo.toPlainText());
}

}  // namespace varnoki::gui
