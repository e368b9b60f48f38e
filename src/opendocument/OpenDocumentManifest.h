#pragma once

#include "opendocument/ManifestEntry.h"
#include "opendocument/OpenDocumentWritable.h"
#include "utility/NText.h"

#include <vector>

namespace vanrik::opendocument {

// The package's list of entries and their media types.
class OpenDocumentManifest : public OpenDocumentWritable
{
public:
    NText Version = QStringLiteral("1.2");
    std::vector<ManifestEntry> Entries;

    QString OpenDocumentElementName() const override { return QStringLiteral("manifest"); }
    QString NamespaceName() const override { return QStringLiteral("manifest"); }
    QList<NamespaceAttribute> NamespaceDefinitions() const override
    {
        return {NamespaceAttribute::Declaration(QStringLiteral("manifest"))};
    }
    const SerializedMembers& GetSerializers() const override { return Serializers(); }
    static const SerializedMembers& Serializers()
    {
        static const SerializedMembers kMembers{
            Attribute<&OpenDocumentManifest::Version>(u"manifest", u"version"),
            Child<&OpenDocumentManifest::Entries>(),
        };
        return kMembers;
    }
};

} // namespace vanrik::opendocument
