#include "platform/UnpackagedStateSaver.h"

#include "platform/TypedIniFile.h"
#include "platform/XdgPaths.h"

namespace vanrik {

UnpackagedStateSaver::UnpackagedStateSaver(QString prefix) : m_prefix(std::move(prefix)) {}

QString UnpackagedStateSaver::StoreFile()
{
    return XdgPaths::configFolder() + QStringLiteral("/viewstate.ini");
}

void UnpackagedStateSaver::SaveValue(const QString& name, const std::optional<TypedIniValue>& value)
{
    try {
        TypedIniFile::WriteValue(StoreFile(), valueName(name), value);
    } catch (const IOError&) {
        // A store that cannot be written keeps the view's state for this run only.
    }
}

std::optional<TypedIniValue> UnpackagedStateSaver::LoadValue(const QString& name)
{
    return TypedIniFile::ReadValue(StoreFile(), valueName(name));
}

void UnpackagedStateSaver::RemoveProperty(const QString& name)
{
    TypedIniFile::WriteValue(StoreFile(), valueName(name), std::nullopt);
}

} // namespace vanrik
