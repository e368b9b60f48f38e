#pragma once

#include "opendocument/Color.h"
#include "opendocument/CompoundLine.h"
#include "opendocument/Measurement.h"
#include "opendocument/OpenDocumentEnums.h"

#include <QByteArray>
#include <QList>
#include <QString>
#include <memory>
#include <optional>
#include <type_traits>
#include <vector>

namespace vanrik::opendocument {

class OpenDocumentWritable;
class OpenDocumentXmlWriter;

// One serialised member of an element class. With a name it is an attribute (prefix "style" when none is
// given); without one it holds child elements.
struct SerializedMember
{
    const char16_t* prefix = nullptr;
    const char16_t* name = nullptr;
    // The attribute text of a value-carrying member; nothing when the value is absent.
    std::optional<QString> (*value)(const OpenDocumentWritable&) = nullptr;
    // Writes the children of a child member.
    void (*children)(const OpenDocumentWritable&, OpenDocumentXmlWriter&) = nullptr;

    // The XML name of an attribute member; fails with "OpenDocumentNameAttribute missing" without one.
    QString RequireName() const;
};

using SerializedMembers = std::vector<SerializedMember>;

namespace detail {

template <typename T>
struct MemberOf;
template <typename C, typename V>
struct MemberOf<V C::*>
{
    using Class = C;
    using Value = V;
};

template <typename T>
struct IsOptional : std::false_type {};
template <typename T>
struct IsOptional<std::optional<T>> : std::true_type {};

inline std::optional<QString> attributeText(const std::optional<QString>& v) { return v; }
inline std::optional<QString> attributeText(const std::optional<int>& v)
{
    return v ? std::optional<QString>(QString::number(*v)) : std::nullopt;
}
template <typename E, std::enable_if_t<std::is_enum_v<E>, int> = 0>
std::optional<QString> attributeText(E v)
{
    return GetStringValue(v);
}
template <typename E, std::enable_if_t<std::is_enum_v<E>, int> = 0>
std::optional<QString> attributeText(const std::optional<E>& v)
{
    return v ? std::optional<QString>(GetStringValue(*v)) : std::nullopt;
}
template <typename T, std::enable_if_t<!std::is_enum_v<T>, int> = 0>
std::optional<QString> attributeText(const std::optional<T>& v)
{
    return v ? std::optional<QString>(v->ToString()) : std::nullopt;
}

// Child writers: a single optional element, a shared element, or a list of either.
template <typename T>
void writeChild(const T& element, OpenDocumentXmlWriter& w)
{
    element.WriteTo(w);
}
template <typename T>
void writeChild(const std::optional<T>& element, OpenDocumentXmlWriter& w)
{
    if (element)
        element->WriteTo(w);
}
template <typename T>
void writeChild(const std::shared_ptr<T>& element, OpenDocumentXmlWriter& w)
{
    if (element)
        element->WriteTo(w);
}
template <typename T>
void writeChild(const std::vector<T>& elements, OpenDocumentXmlWriter& w)
{
    for (const auto& e : elements)
        writeChild(e, w);
}
template <typename T>
void writeChild(const QList<T>& elements, OpenDocumentXmlWriter& w)
{
    for (const auto& e : elements)
        writeChild(e, w);
}
void writeFragment(const std::optional<QByteArray>& fragment, OpenDocumentXmlWriter& w);

} // namespace detail

// An attribute member: `Attribute<&Column::StyleName>(u"table", u"style-name")`.
template <auto Member>
SerializedMember Attribute(const char16_t* prefix, const char16_t* name)
{
    using C = typename detail::MemberOf<decltype(Member)>::Class;
    SerializedMember m;
    m.prefix = prefix;
    m.name = name;
    m.value = [](const OpenDocumentWritable& o) -> std::optional<QString> {
        return detail::attributeText(static_cast<const C&>(o).*Member);
    };
    return m;
}

// A child member: an element, an optional or shared element, or a list of them.
template <auto Member>
SerializedMember Child()
{
    using C = typename detail::MemberOf<decltype(Member)>::Class;
    SerializedMember m;
    m.children = [](const OpenDocumentWritable& o, OpenDocumentXmlWriter& w) {
        detail::writeChild(static_cast<const C&>(o).*Member, w);
    };
    return m;
}

// An XML fragment copied unchanged.
template <auto Member>
SerializedMember Fragment()
{
    using C = typename detail::MemberOf<decltype(Member)>::Class;
    SerializedMember m;
    m.children = [](const OpenDocumentWritable& o, OpenDocumentXmlWriter& w) {
        detail::writeFragment(static_cast<const C&>(o).*Member, w);
    };
    return m;
}

} // namespace vanrik::opendocument
