#include "app/navigation/PageRegistry.h"

#include <QHash>

namespace vanrik {

namespace {
// UI thread only, like every navigation.
QHash<QString, PageType>& registry()
{
    static QHash<QString, PageType> pages;
    return pages;
}
} // namespace

void PageRegistry::Register(const PageType& type)
{
    registry().insert(type.Name, type);
}

std::optional<PageType> PageRegistry::Find(const QString& name)
{
    const auto it = registry().constFind(name);
    if (it == registry().constEnd())
        return std::nullopt;
    return it.value();
}

void PageRegistry::Unregister(const QString& name)
{
    registry().remove(name);
}

} // namespace vanrik
