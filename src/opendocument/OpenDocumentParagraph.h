#pragma once

#include "opendocument/OpenDocumentWritable.h"
#include "utility/NText.h"

namespace vanrik::opendocument {

// A paragraph of a text box; its text is written as it is (blank runs too).
class OpenDocumentParagraph : public OpenDocumentWritable
{
public:
    NText StyleName;
    QString Text;

    QString OpenDocumentElementName() const override { return QStringLiteral("p"); }
    QString NamespaceName() const override { return QStringLiteral("text"); }
    std::optional<QString> TextContent() const override { return Text; }
    const SerializedMembers& GetSerializers() const override { return Serializers(); }
    static const SerializedMembers& Serializers()
    {
        static const SerializedMembers kMembers{Attribute<&OpenDocumentParagraph::StyleName>(u"text", u"style-name")};
        return kMembers;
    }
};

} // namespace vanrik::opendocument
