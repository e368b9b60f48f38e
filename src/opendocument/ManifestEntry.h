#pragma once

#include "opendocument/OpenDocumentWritable.h"
#include "utility/NText.h"

#include <optional>
#include <vector>

namespace vanrik::opendocument {

// One entry of the package's manifest.
class ManifestEntry : public OpenDocumentWritable
{
public:
    NText FullPath;
    NText MediaTyp;

    QString OpenDocumentElementName() const override { return QStringLiteral("file-entry"); }
    QString NamespaceName() const override { return QStringLiteral("manifest"); }
    const SerializedMembers& GetSerializers() const override { return Serializers(); }
    static const SerializedMembers& Serializers()
    {
        static const SerializedMembers kMembers{
            Attribute<&ManifestEntry::FullPath>(u"manifest", u"full-path"),
            Attribute<&ManifestEntry::MediaTyp>(u"manifest", u"media-type"),
        };
        return kMembers;
    }
};

} // namespace vanrik::opendocument
