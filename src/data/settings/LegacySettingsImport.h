#pragma once

#include "data/settings/IAppSettingsEnvironment.h"
#include "data/settings/SettingsDatabase.h"
#include "utility/ILogger.h"

#include <chrono>
#include <functional>

namespace vanrik {

// The one-time import of the legacy "settings-dudaza.json" into an empty settings database: each member of the
// root object becomes a row (a string as its text, anything else as its raw JSON text as written);
// "LastUsedProjectsFull" seeds the recent projects; "LastOpenProject", "UIState" and "UIScale" are skipped.
class LegacySettingsImport
{
public:
    using Sleeper = std::function<void(std::chrono::milliseconds)>;

    // True when settings (not only recent projects) were written. A missing, empty, unreadable or invalid file
    // imports nothing; I/O errors are retried ten times, 50 ms times the retry's number apart.
    static bool Run(SettingsDatabase& store, IAppSettingsEnvironment& environment, const Sleeper& sleep, ILogger& logger);

    // The members of a JSON object text as (key, raw value text) in document order; nothing when the text is not
    // one valid JSON object.
    static std::optional<std::vector<std::pair<QString, QByteArray>>> ObjectMembers(const QByteArray& json);
};

} // namespace vanrik
