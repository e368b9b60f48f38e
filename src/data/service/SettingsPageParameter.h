#pragma once

#include <QString>

namespace vanrik {

// Navigation parameter. Opens the settings window on "Settings", "About", "Support" or "ReleaseNotes".
struct SettingsPageParameter
{
    QString InitialSubPage;
};

} // namespace vanrik
