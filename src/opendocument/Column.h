#pragma once

#include "opendocument/OpenDocumentWritable.h"
#include "utility/NText.h"

#include <optional>
#include <vector>

namespace vanrik::opendocument {

// A column of a sheet.
class Column : public OpenDocumentWritable
{
public:
    NText StyleName;
    NText DefaultCellStyleName;
    NText NumberColumnsRepeated;
    opendocument::Visibility Visibility = opendocument::Visibility::Visible;

    QString OpenDocumentElementName() const override { return QStringLiteral("table-column"); }
    QString NamespaceName() const override { return QStringLiteral("table"); }
    const SerializedMembers& GetSerializers() const override { return Serializers(); }
    static const SerializedMembers& Serializers()
    {
        static const SerializedMembers kMembers{
            Attribute<&Column::StyleName>(u"table", u"style-name"),
            Attribute<&Column::DefaultCellStyleName>(u"table", u"default-cell-style-name"),
            Attribute<&Column::NumberColumnsRepeated>(u"table", u"number-columns-repeated"),
            Attribute<&Column::Visibility>(u"table", u"visibility"),
        };
        return kMembers;
    }
};

} // namespace vanrik::opendocument
