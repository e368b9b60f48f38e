#pragma once

#include "opendocument/OpenDocumentWritable.h"
#include "opendocument/OpenDocumentStyle.h"
#include <QList>
#include <memory>
#include "utility/NText.h"

#include <optional>
#include <vector>

namespace vanrik::opendocument {

// The automatic styles of a file.
class OpenDocumentAutomaticStyles : public OpenDocumentWritable
{
public:
    QList<std::shared_ptr<OpenDocumentStyle>> Styles;

    QString OpenDocumentElementName() const override { return QStringLiteral("automatic-styles"); }
    QString NamespaceName() const override { return QStringLiteral("office"); }
    const SerializedMembers& GetSerializers() const override { return Serializers(); }
    static const SerializedMembers& Serializers()
    {
        static const SerializedMembers kMembers{
            Child<&OpenDocumentAutomaticStyles::Styles>(),
        };
        return kMembers;
    }
};

} // namespace vanrik::opendocument
