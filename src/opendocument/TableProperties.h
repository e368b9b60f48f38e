#pragma once

#include "opendocument/OpenDocumentWritable.h"
#include "utility/NText.h"

#include <optional>
#include <vector>

namespace vanrik::opendocument {

// Properties of a table style.
class TableProperties : public OpenDocumentWritable
{
public:
    std::optional<opendocument::WritingMode> WritingMode;
    std::optional<opendocument::OpenDocBoolean> Display;

    QString OpenDocumentElementName() const override { return QStringLiteral("table-properties"); }
    QString NamespaceName() const override { return QStringLiteral("style"); }
    const SerializedMembers& GetSerializers() const override { return Serializers(); }
    static const SerializedMembers& Serializers()
    {
        static const SerializedMembers kMembers{
            Attribute<&TableProperties::WritingMode>(u"style", u"writing-mode"),
            Attribute<&TableProperties::Display>(u"table", u"display"),
        };
        return kMembers;
    }
};

} // namespace vanrik::opendocument
