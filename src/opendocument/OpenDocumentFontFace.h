#pragma once

#include "opendocument/OpenDocumentWritable.h"
#include "utility/NText.h"

#include <optional>
#include <vector>

namespace vanrik::opendocument {

// One font a file names.
class OpenDocumentFontFace : public OpenDocumentWritable
{
public:
    NText Name;
    NText FontFamily;

    QString OpenDocumentElementName() const override { return QStringLiteral("font-face"); }
    QString NamespaceName() const override { return QStringLiteral("style"); }
    const SerializedMembers& GetSerializers() const override { return Serializers(); }
    static const SerializedMembers& Serializers()
    {
        static const SerializedMembers kMembers{
            Attribute<&OpenDocumentFontFace::Name>(u"style", u"name"),
            Attribute<&OpenDocumentFontFace::FontFamily>(u"svg", u"font-family"),
        };
        return kMembers;
    }
};

} // namespace vanrik::opendocument
