#pragma once

#include "opendocument/OpenDocumentWritable.h"
#include "opendocument/OpenDocumentFontFace.h"
#include "utility/NText.h"

#include <optional>
#include <vector>

namespace vanrik::opendocument {

// The fonts a file names.
class OpenDocumentFontFaceDecls : public OpenDocumentWritable
{
public:
    std::vector<OpenDocumentFontFace> Content;

    QString OpenDocumentElementName() const override { return QStringLiteral("font-face-decls"); }
    QString NamespaceName() const override { return QStringLiteral("office"); }
    const SerializedMembers& GetSerializers() const override { return Serializers(); }
    static const SerializedMembers& Serializers()
    {
        static const SerializedMembers kMembers{
            Child<&OpenDocumentFontFaceDecls::Content>(),
        };
        return kMembers;
    }
};

} // namespace vanrik::opendocument
