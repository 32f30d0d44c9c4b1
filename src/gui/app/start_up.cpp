/*
 * Starts recovery copies in the per-user application data folder at the fixed interval, then opens
 * the chart named on the command line, if one was given.
 */
#include "gui/app/start_up.h"

#include <QStandardPaths>

#include "gui/app/main_window.h"
#include "gui/document/document_commands.h"

namespace varnoki::gui {

QString RecoveryFolder() { return QStandardPaths::writableLocation(QStandardPaths::AppDataLocation); }

void StartUp(MainWindow& window, const QString& chartFromCommandLine) {
    window.Documents().KeepRecoveryCopies(RecoveryFolder(), kRecoveryInterval);
    if (!chartFromCommandLine.isEmpty()) window.OpenChart(chartFromCommandLine);
}

}  // namespace varnoki::gui
