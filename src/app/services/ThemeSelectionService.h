#pragma once

#include "data/service/IThemeSelectionService.h"
#include "data/settings/IAppSettings.h"

#include <memory>

namespace vanrik {

// Keeps the chosen theme in the setting "SelectedTheme", numbered 0 light, 1 follow the system, 2 dark.
// Setting marks the setting as changed (also for the same theme) but does not save.
class ThemeSelectionService final : public IThemeSelectionService
{
public:
    explicit ThemeSelectionService(std::shared_ptr<IAppSettings> settings);

    int CurrentRequestedTheme() const override { return m_theme; }
    void SetCurrentRequestedTheme(int theme) override;

private:
    std::shared_ptr<IAppSettings> m_settings;
    int m_theme = FollowSystem;
};

} // namespace vanrik
