#pragma once

#include "opendocument/OpenDocumentWritable.h"
#include "opendocument/OpenDocumentNumberStyle.h"
#include "opendocument/OpenDocumentStyle.h"
#include <QList>
#include <memory>
#include "utility/NText.h"

#include <optional>
#include <vector>

namespace vanrik::opendocument {

// The common styles of the styles file.
class OpenDocumentStyles : public OpenDocumentWritable
{
public:
    std::vector<OpenDocumentNumberStyle> NumberStyles;
    QList<std::shared_ptr<OpenDocumentStyle>> Styles;

    QString OpenDocumentElementName() const override { return QStringLiteral("styles"); }
    QString NamespaceName() const override { return QStringLiteral("office"); }
    const SerializedMembers& GetSerializers() const override { return Serializers(); }
    static const SerializedMembers& Serializers()
    {
        static const SerializedMembers kMembers{
            Child<&OpenDocumentStyles::NumberStyles>(),
            Child<&OpenDocumentStyles::Styles>(),
        };
        return kMembers;
    }
};

} // namespace vanrik::opendocument
