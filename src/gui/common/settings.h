#pragma once

#include <QSettings>

namespace varnoki::gui {

// Where the program remembers things between runs (the folders last used, the port that worked):
// the user's own settings, the same whichever folder the program was started from.
inline constexpr char kSettingsOrganisation[] = "varnoki";
inline constexpr char kSettingsApplication[] = "varnoki";

class ProgramSettings : public QSettings {
public:
    ProgramSettings()
        : QSettings(QSettings::UserScope, QString::fromLatin1(kSettingsOrganisation),
                    QString::fromLatin1(kSettingsApplication)) {}
};

}  // namespace varnoki::gui
