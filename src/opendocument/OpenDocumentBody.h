#pragma once

#include "opendocument/OpenDocumentWritable.h"

#include <QByteArray>
#include <functional>
#include <optional>

namespace vanrik::opendocument {

// The body of the content file. With a streaming writer the content is written straight into the output
// (the sheets, row by row); otherwise `Content` is copied as it is.
class OpenDocumentBody : public OpenDocumentWritable
{
public:
    std::optional<QByteArray> Content;
    Callback StreamingWriter;

    QString OpenDocumentElementName() const override { return QStringLiteral("body"); }
    QString NamespaceName() const override { return QStringLiteral("office"); }
    const SerializedMembers& GetSerializers() const override { return Serializers(); }
    static const SerializedMembers& Serializers()
    {
        static const SerializedMembers kMembers{Fragment<&OpenDocumentBody::Content>()};
        return kMembers;
    }

    using OpenDocumentWritable::WriteTo;
    void WriteTo(OpenDocumentXmlWriter& writer, const Callback& afterAttributes = {},
                 const Callback& afterChildren = {}) const override
    {
        if (!StreamingWriter) {
            OpenDocumentWritable::WriteTo(writer, afterAttributes, afterChildren);
            return;
        }
        OpenDocumentWritable::WriteTo(
            writer, afterAttributes, [this, &afterChildren](OpenDocumentXmlWriter& w) {
                StreamingWriter(w);
                if (afterChildren)
                    afterChildren(w);
            });
    }
};

} // namespace vanrik::opendocument
