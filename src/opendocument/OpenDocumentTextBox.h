#pragma once

#include "opendocument/OpenDocumentWritable.h"
#include "opendocument/OpenDocumentParagraph.h"
#include "utility/NText.h"

#include <optional>
#include <vector>

namespace vanrik::opendocument {

// The text of a frame.
class OpenDocumentTextBox : public OpenDocumentWritable
{
public:
    std::vector<OpenDocumentParagraph> Paragraphs;

    QString OpenDocumentElementName() const override { return QStringLiteral("text-box"); }
    QString NamespaceName() const override { return QStringLiteral("draw"); }
    const SerializedMembers& GetSerializers() const override { return Serializers(); }
    static const SerializedMembers& Serializers()
    {
        static const SerializedMembers kMembers{
            Child<&OpenDocumentTextBox::Paragraphs>(),
        };
        return kMembers;
    }
};

} // namespace vanrik::opendocument
