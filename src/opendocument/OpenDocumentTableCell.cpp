#include "opendocument/OpenDocumentTableCell.h"

#include "opendocument/CellNumberText.h"

namespace vanrik::opendocument {

const SerializedMembers& OpenDocumentTableCell::Serializers()
{
    static const SerializedMembers kMembers = [] {
        SerializedMember value;
        value.prefix = u"office";
        value.name = u"value";
        value.value = [](const OpenDocumentWritable& o) -> std::optional<QString> {
            const auto& cell = static_cast<const OpenDocumentTableCell&>(o);
            return cell.Value ? std::optional<QString>(CellNumberText::OfficeValue(*cell.Value)) : std::nullopt;
        };
        return SerializedMembers{
            Attribute<&OpenDocumentTableCell::NumberColumnsRepeated>(u"table", u"number-columns-repeated"),
            Attribute<&OpenDocumentTableCell::NumberColumnsSpanned>(u"table", u"number-columns-spanned"),
            Attribute<&OpenDocumentTableCell::NumberRowsSpanned>(u"table", u"number-rows-spanned"),
            Attribute<&OpenDocumentTableCell::StyleName>(u"table", u"style-name"),
            Attribute<&OpenDocumentTableCell::ValueType>(u"office", u"value-type"),
            Attribute<&OpenDocumentTableCell::Formula>(u"table", u"formula"),
            value,
            Child<&OpenDocumentTableCell::Frame>(),
        };
    }();
    return kMembers;
}

} // namespace vanrik::opendocument
