#include "app/services/ThemeSelectionService.h"

namespace vanrik {

ThemeSelectionService::ThemeSelectionService(std::shared_ptr<IAppSettings> settings) : m_settings(std::move(settings))
{
    const auto stored = m_settings->SelectedTheme();
    m_theme = stored == 0 ? Light : stored == 2 ? Dark : FollowSystem;
}

void ThemeSelectionService::SetCurrentRequestedTheme(int theme)
{
    Set(m_theme, theme, u"CurrentRequestedTheme");
    const qint32 stored = theme == Light ? 0 : theme == Dark ? 2 : 1;
    m_settings->Set(QStringLiteral("SelectedTheme"), std::optional<qint32>(stored));
}

} // namespace vanrik
