#pragma once

#include "opendocument/OpenDocumentWritable.h"
#include "utility/NText.h"

#include <optional>
#include <vector>

namespace vanrik::opendocument {

// Paragraph properties of a style.
class ParagraphProperties : public OpenDocumentWritable
{
public:
    std::optional<opendocument::TextAlign> TextAlign;
    NText LineBreak;
    std::optional<Measurement> MarginLeft;

    QString OpenDocumentElementName() const override { return QStringLiteral("paragraph-properties"); }
    QString NamespaceName() const override { return QStringLiteral("style"); }
    const SerializedMembers& GetSerializers() const override { return Serializers(); }
    static const SerializedMembers& Serializers()
    {
        static const SerializedMembers kMembers{
            Attribute<&ParagraphProperties::TextAlign>(u"fo", u"text-align"),
            Attribute<&ParagraphProperties::LineBreak>(u"style", u"line-break"),
            Attribute<&ParagraphProperties::MarginLeft>(u"fo", u"margin-left"),
        };
        return kMembers;
    }
};

} // namespace vanrik::opendocument
