#include "app/start_up.h"

#include <QStandardPaths>

#include "app/main_window.h"
#include "document/document_commands.h"

namespace varnoki::gui {

QString RecoveryFolder() { return QStandardPaths::writableLocation(QStandardPaths::AppDataLocation); }

void StartUp(TForm1& window, const QString& chartFromCommandLine) {
    window.Documents().KeepRecoveryCopies(RecoveryFolder(), kRecoveryInterval);
    if (!chartFromCommandLine.isEmpty()) window.OpenChart(chartFromCommandLine);
}

}  // namespace varnoki::gui
