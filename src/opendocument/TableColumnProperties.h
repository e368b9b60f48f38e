#pragma once

#include "opendocument/OpenDocumentWritable.h"
#include "utility/NText.h"

#include <cstddef>
#include <functional>
#include <optional>

namespace vanrik::opendocument {

// Properties of a column style. Equal sets share one automatic column style.
class TableColumnProperties : public OpenDocumentWritable
{
public:
    std::optional<Measurement> ColumnWidth;
    std::optional<OpenDocBoolean> UseOptimalColumnWidth;
    std::optional<BreakValue> BreakBefore;
    std::optional<BreakValue> BreakAfter;
    NText RelativeColumnWidth;

    QString OpenDocumentElementName() const override { return QStringLiteral("table-column-properties"); }
    QString NamespaceName() const override { return QStringLiteral("style"); }
    const SerializedMembers& GetSerializers() const override { return Serializers(); }
    static const SerializedMembers& Serializers()
    {
        static const SerializedMembers kMembers{
            Attribute<&TableColumnProperties::ColumnWidth>(u"style", u"column-width"),
            Attribute<&TableColumnProperties::UseOptimalColumnWidth>(u"style", u"use-optimal-column-width"),
            Attribute<&TableColumnProperties::BreakBefore>(u"fo", u"break-before"),
            Attribute<&TableColumnProperties::BreakAfter>(u"fo", u"break-after"),
            Attribute<&TableColumnProperties::RelativeColumnWidth>(u"style", u"rel-column-width"),
        };
        return kMembers;
    }

    friend bool operator==(const TableColumnProperties& a, const TableColumnProperties& b) noexcept
    {
        return a.ColumnWidth == b.ColumnWidth && a.UseOptimalColumnWidth == b.UseOptimalColumnWidth
            && a.BreakBefore == b.BreakBefore && a.BreakAfter == b.BreakAfter
            && ordinalEquals(a.RelativeColumnWidth, b.RelativeColumnWidth);
    }
    friend bool operator!=(const TableColumnProperties& a, const TableColumnProperties& b) noexcept
    {
        return !(a == b);
    }
    std::size_t Hash() const noexcept
    {
        std::size_t h = ColumnWidth ? ColumnWidth->Hash() : 0;
        h = h * 31 + (UseOptimalColumnWidth ? std::size_t(*UseOptimalColumnWidth) + 1 : 0);
        h = h * 31 + (BreakBefore ? std::size_t(*BreakBefore) + 1 : 0);
        h = h * 31 + (BreakAfter ? std::size_t(*BreakAfter) + 1 : 0);
        return h * 31 + (RelativeColumnWidth ? qHash(*RelativeColumnWidth) + 1 : 0);
    }
};

} // namespace vanrik::opendocument

template <>
struct std::hash<vanrik::opendocument::TableColumnProperties>
{
    std::size_t operator()(const vanrik::opendocument::TableColumnProperties& p) const noexcept { return p.Hash(); }
};
