#pragma once

#include "opendocument/OpenDocumentTableCell.h"
#include "opendocument/OpenDocumentWritable.h"
#include "utility/NText.h"

#include <vector>

namespace vanrik::opendocument {

// A plain sheet row element; the package writes its padding rows with it.
class OpenDocumentTableRow : public OpenDocumentWritable
{
public:
    NText NumberRowsRepeated;
    NText StyleName;
    std::vector<OpenDocumentTableCell> TableCells;

    QString OpenDocumentElementName() const override { return QStringLiteral("table-row"); }
    QString NamespaceName() const override { return QStringLiteral("table"); }
    const SerializedMembers& GetSerializers() const override { return Serializers(); }
    static const SerializedMembers& Serializers()
    {
        static const SerializedMembers kMembers{
            Attribute<&OpenDocumentTableRow::NumberRowsRepeated>(u"table", u"number-rows-repeated"),
            Attribute<&OpenDocumentTableRow::StyleName>(u"table", u"style-name"),
            Child<&OpenDocumentTableRow::TableCells>(),
        };
        return kMembers;
    }
};

} // namespace vanrik::opendocument
