#pragma once

#include "opendocument/OpenDocumentWritable.h"
#include "opendocument/OpenDocumentMasterPage.h"
#include "utility/NText.h"

#include <optional>
#include <vector>

namespace vanrik::opendocument {

// The page styles.
class OpenDocumentMasterStyles : public OpenDocumentWritable
{
public:
    std::optional<OpenDocumentMasterPage> MasterPage;

    QString OpenDocumentElementName() const override { return QStringLiteral("master-styles"); }
    QString NamespaceName() const override { return QStringLiteral("office"); }
    const SerializedMembers& GetSerializers() const override { return Serializers(); }
    static const SerializedMembers& Serializers()
    {
        static const SerializedMembers kMembers{
            Child<&OpenDocumentMasterStyles::MasterPage>(),
        };
        return kMembers;
    }
};

} // namespace vanrik::opendocument
