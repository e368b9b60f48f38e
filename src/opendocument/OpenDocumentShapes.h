#pragma once

#include "opendocument/OpenDocumentWritable.h"
#include "opendocument/OpenDocumentFrame.h"
#include "utility/NText.h"

#include <optional>
#include <vector>

namespace vanrik::opendocument {

// Drawing frames anchored to a sheet.
class OpenDocumentShapes : public OpenDocumentWritable
{
public:
    std::vector<OpenDocumentFrame> Frames;

    QString OpenDocumentElementName() const override { return QStringLiteral("shapes"); }
    QString NamespaceName() const override { return QStringLiteral("table"); }
    const SerializedMembers& GetSerializers() const override { return Serializers(); }
    static const SerializedMembers& Serializers()
    {
        static const SerializedMembers kMembers{
            Child<&OpenDocumentShapes::Frames>(),
        };
        return kMembers;
    }
};

} // namespace vanrik::opendocument
