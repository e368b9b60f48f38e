#pragma once

#include "opendocument/OpenDocumentWritable.h"
#include "utility/NText.h"

#include <optional>
#include <vector>

namespace vanrik::opendocument {

// The footer of left pages.
class OpenDocumentFooterLeft : public OpenDocumentWritable
{
public:
    NText Display;

    QString OpenDocumentElementName() const override { return QStringLiteral("footer-left"); }
    QString NamespaceName() const override { return QStringLiteral("style"); }
    const SerializedMembers& GetSerializers() const override { return Serializers(); }
    static const SerializedMembers& Serializers()
    {
        static const SerializedMembers kMembers{
            Attribute<&OpenDocumentFooterLeft::Display>(u"style", u"display"),
        };
        return kMembers;
    }
};

} // namespace vanrik::opendocument
