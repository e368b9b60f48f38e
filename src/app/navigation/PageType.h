#pragma once

#include <QString>
#include <functional>
#include <typeindex>

namespace vanrik {

class Page;

// A kind of page a frame can create: its class and how to make one. Pages resolve their services
// themselves, so every page is made without arguments.
struct PageType
{
    std::type_index Type = std::type_index(typeid(void));
    QString Name;
    std::function<Page*()> Create;

    template <typename T>
    static PageType Of()
    {
        return PageType{std::type_index(typeid(T)), QString::fromLatin1(T::staticMetaObject.className()).section(u':', -1),
                        [] { return static_cast<Page*>(new T()); }};
    }

    bool IsValid() const { return bool(Create); }
    bool operator==(const PageType& other) const { return Type == other.Type; }
};

} // namespace vanrik
