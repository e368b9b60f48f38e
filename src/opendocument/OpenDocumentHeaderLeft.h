#pragma once

#include "opendocument/OpenDocumentWritable.h"
#include "utility/NText.h"

#include <optional>
#include <vector>

namespace vanrik::opendocument {

// The header of left pages.
class OpenDocumentHeaderLeft : public OpenDocumentWritable
{
public:
    NText Display;

    QString OpenDocumentElementName() const override { return QStringLiteral("header-left"); }
    QString NamespaceName() const override { return QStringLiteral("style"); }
    const SerializedMembers& GetSerializers() const override { return Serializers(); }
    static const SerializedMembers& Serializers()
    {
        static const SerializedMembers kMembers{
            Attribute<&OpenDocumentHeaderLeft::Display>(u"style", u"display"),
        };
        return kMembers;
    }
};

} // namespace vanrik::opendocument
