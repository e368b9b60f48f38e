#pragma once

#include "opendocument/OpenDocumentWritable.h"
#include "utility/NText.h"

#include <optional>
#include <vector>

namespace vanrik::opendocument {

// Properties of a row style.
class TableRowProperties : public OpenDocumentWritable
{
public:
    std::optional<Measurement> RowHeight;
    std::optional<opendocument::OpenDocBoolean> UseOptimalRowHeight;
    std::optional<opendocument::Color> BackgroundColor;
    std::optional<opendocument::BreakValue> BreakBefore;
    std::optional<opendocument::BreakValue> BreakAfter;
    std::optional<Measurement> MinRowHeight;
    NText KeepTogether;

    QString OpenDocumentElementName() const override { return QStringLiteral("table-row-properties"); }
    QString NamespaceName() const override { return QStringLiteral("style"); }
    const SerializedMembers& GetSerializers() const override { return Serializers(); }
    static const SerializedMembers& Serializers()
    {
        static const SerializedMembers kMembers{
            Attribute<&TableRowProperties::RowHeight>(u"style", u"row-height"),
            Attribute<&TableRowProperties::UseOptimalRowHeight>(u"style", u"use-optimal-row-height"),
            Attribute<&TableRowProperties::BackgroundColor>(u"fo", u"background-color"),
            Attribute<&TableRowProperties::BreakBefore>(u"fo", u"break-before"),
            Attribute<&TableRowProperties::BreakAfter>(u"fo", u"break-after"),
            Attribute<&TableRowProperties::MinRowHeight>(u"style", u"min-row-height"),
            Attribute<&TableRowProperties::KeepTogether>(u"fo", u"keep-together"),
        };
        return kMembers;
    }
};

} // namespace vanrik::opendocument
