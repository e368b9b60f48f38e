#pragma once

#include "opendocument/OpenDocumentWritable.h"
#include "utility/NText.h"

#include <optional>
#include <vector>

namespace vanrik::opendocument {

// A picture of the package shown in a frame; `Href` is the package path the document gave the picture.
class OpenDocumentImage : public OpenDocumentWritable
{
public:
    NText Href;
    NText Type = QStringLiteral("simple");
    NText Show = QStringLiteral("embed");
    NText Actuate = QStringLiteral("onLoad");

    QString OpenDocumentElementName() const override { return QStringLiteral("image"); }
    QString NamespaceName() const override { return QStringLiteral("draw"); }
    const SerializedMembers& GetSerializers() const override { return Serializers(); }
    static const SerializedMembers& Serializers()
    {
        static const SerializedMembers kMembers{
            Attribute<&OpenDocumentImage::Href>(u"xlink", u"href"),
            Attribute<&OpenDocumentImage::Type>(u"xlink", u"type"),
            Attribute<&OpenDocumentImage::Show>(u"xlink", u"show"),
            Attribute<&OpenDocumentImage::Actuate>(u"xlink", u"actuate"),
        };
        return kMembers;
    }
};

} // namespace vanrik::opendocument
