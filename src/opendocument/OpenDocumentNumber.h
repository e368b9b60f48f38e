#pragma once

#include "opendocument/OpenDocumentWritable.h"
#include "utility/NText.h"

#include <optional>
#include <vector>

namespace vanrik::opendocument {

// The number part of a number format.
class OpenDocumentNumber : public OpenDocumentWritable
{
public:
    NText MinIntegerDigits;

    QString OpenDocumentElementName() const override { return QStringLiteral("number"); }
    QString NamespaceName() const override { return QStringLiteral("number"); }
    const SerializedMembers& GetSerializers() const override { return Serializers(); }
    static const SerializedMembers& Serializers()
    {
        static const SerializedMembers kMembers{
            Attribute<&OpenDocumentNumber::MinIntegerDigits>(u"number", u"min-integer-digits"),
        };
        return kMembers;
    }
};

} // namespace vanrik::opendocument
