#include "data/viewmodel/canvas/DrawingCanvasSettings.h"

#include "data/settings/IAppSettings.h"
#include "utility/Errors.h"

namespace vanrik {

DrawingCanvasSettings::DrawingCanvasSettings(std::shared_ptr<IAppSettings> settings) : m_settings(std::move(settings))
{
    if (!m_settings)
        throw ArgumentNullError(QStringLiteral("settings"));
}

bool DrawingCanvasSettings::read(const char* key) const
{
    return m_settings->Get(QString::fromLatin1(key), false);
}

void DrawingCanvasSettings::write(const char* key, bool value)
{
    if (read(key) == value)
        return;
    m_settings->Set(QString::fromLatin1(key), value);
    OnPropertyChanged(key);
}

} // namespace vanrik
