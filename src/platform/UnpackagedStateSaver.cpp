#include "platform/UnpackagedStateSaver.h"

#include "platform/TypedIniFile.h"
#include "platform/ViewStateStore.h"
#include "platform/XdgPaths.h"

namespace vanrik {

UnpackagedStateSaver::UnpackagedStateSaver(QString prefix) : m_prefix(std::move(prefix)) {}

QString UnpackagedStateSaver::StoreFile()
{
    return XdgPaths::configFolder() + QStringLiteral("/viewstate.ini");
}

void UnpackagedStateSaver::WaitForWrites()
{
    ViewStateStore::Instance().WaitForWrites();
}

void UnpackagedStateSaver::SaveValue(const QString& name, const std::optional<TypedIniValue>& value)
{
    const QString full = valueName(name);
    TypedIniFile::CheckName(full);
    ViewStateStore::Instance().Save(StoreFile(), full, value);
}

std::optional<TypedIniValue> UnpackagedStateSaver::LoadValue(const QString& name)
{
    const QString path = StoreFile();
    const QString full = valueName(name);
    if (auto waiting = ViewStateStore::Instance().Unwritten(path, full))
        return *waiting;
    return TypedIniFile::ReadValue(path, full);
}

void UnpackagedStateSaver::RemoveProperty(const QString& name)
{
    SaveValue(name, std::nullopt);
}

} // namespace vanrik
