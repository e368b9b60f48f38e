#pragma once

#include "opendocument/GraphicProperties.h"
#include "opendocument/OpenDocumentWritable.h"
#include "opendocument/ParagraphProperties.h"
#include "opendocument/TableCellProperties.h"
#include "opendocument/TableColumnProperties.h"
#include "opendocument/TableProperties.h"
#include "opendocument/TableRowProperties.h"
#include "opendocument/TextProperties.h"
#include "utility/NText.h"

#include <optional>

namespace vanrik::opendocument {

// A named style of cells, rows, columns, tables, texts or frames, with the property sets it carries.
class OpenDocumentStyle : public OpenDocumentWritable
{
public:
    NText Name;
    std::optional<StyleFamily> Family;
    NText ParentStyleName;
    NText DataStyleName;
    NText MasterPageName;
    std::optional<opendocument::TableProperties> TableProperties;
    std::optional<opendocument::TableRowProperties> TableRowProperties;
    std::optional<opendocument::TableColumnProperties> TableColumnProperties;
    std::optional<opendocument::TableCellProperties> TableCellProperties;
    std::optional<opendocument::ParagraphProperties> ParagraphProperties;
    std::optional<opendocument::TextProperties> TextProperties;
    std::optional<opendocument::GraphicProperties> GraphicProperties;

    OpenDocumentStyle() = default;
    OpenDocumentStyle(QString name, std::optional<StyleFamily> family) : Name(std::move(name)), Family(family) {}

    QString OpenDocumentElementName() const override { return QStringLiteral("style"); }
    QString NamespaceName() const override { return QStringLiteral("style"); }
    const SerializedMembers& GetSerializers() const override { return Serializers(); }
    static const SerializedMembers& Serializers()
    {
        static const SerializedMembers kMembers{
            Attribute<&OpenDocumentStyle::Name>(u"style", u"name"),
            Attribute<&OpenDocumentStyle::Family>(u"style", u"family"),
            Attribute<&OpenDocumentStyle::ParentStyleName>(u"style", u"parent-style-name"),
            Attribute<&OpenDocumentStyle::DataStyleName>(u"style", u"data-style-name"),
            Attribute<&OpenDocumentStyle::MasterPageName>(u"style", u"master-page-name"),
            Child<&OpenDocumentStyle::TableProperties>(),
            Child<&OpenDocumentStyle::TableRowProperties>(),
            Child<&OpenDocumentStyle::TableColumnProperties>(),
            Child<&OpenDocumentStyle::TableCellProperties>(),
            Child<&OpenDocumentStyle::ParagraphProperties>(),
            Child<&OpenDocumentStyle::TextProperties>(),
            Child<&OpenDocumentStyle::GraphicProperties>(),
        };
        return kMembers;
    }
};

} // namespace vanrik::opendocument
