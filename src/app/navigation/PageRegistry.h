#pragma once

#include "app/navigation/PageType.h"

#include <QString>
#include <optional>

namespace vanrik {

// Pages known by name, for the places that pick a page from data (window kinds, pop-up rules).
class PageRegistry
{
public:
    // A later registration under the same name replaces the earlier one.
    static void Register(const PageType& type);
    template <typename T>
    static void Register()
    {
        Register(PageType::Of<T>());
    }
    static std::optional<PageType> Find(const QString& name);
    static void Unregister(const QString& name);
};

} // namespace vanrik
