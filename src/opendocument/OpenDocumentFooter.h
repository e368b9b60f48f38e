#pragma once

#include "opendocument/OpenDocumentWritable.h"
#include "utility/NText.h"

#include <optional>
#include <vector>

namespace vanrik::opendocument {

// The footer of a page.
class OpenDocumentFooter : public OpenDocumentWritable
{
public:
    QString OpenDocumentElementName() const override { return QStringLiteral("footer"); }
    QString NamespaceName() const override { return QStringLiteral("style"); }
    const SerializedMembers& GetSerializers() const override { return Serializers(); }
    static const SerializedMembers& Serializers()
    {
        static const SerializedMembers kMembers{
        };
        return kMembers;
    }
};

} // namespace vanrik::opendocument
