#pragma once

#include <QString>
#include <chrono>

namespace varnoki::gui {

class MainWindow;

// How often the chart on screen is checked for changes to keep in the recovery copy.
inline constexpr std::chrono::milliseconds kRecoveryInterval{2000};

// Where the recovery copy lives: the user's application data folder, never beside a document.
QString RecoveryFolder();

// What the program does once its window shows: it keeps recovery copies from now on, offering the
// one an earlier run left behind, then opens the chart named on the command line, if any.
void StartUp(MainWindow& window, const QString& chartFromCommandLine);

}  // namespace varnoki::gui
