#pragma once

#include "app/navigation/PageType.h"
#include "app/windows/WindowConfig.h"

#include <optional>

namespace vanrik {

// The table of auxiliary-window configurations, by page type (the registered page name). Every page type it
// does not name, and no type at all, shares the settings window's configuration.
class WindowConfigurations
{
public:
    static WindowConfig GetConfig(const QString& pageTypeName);
    static WindowConfig GetConfig(const std::optional<PageType>& type);
};

} // namespace vanrik
