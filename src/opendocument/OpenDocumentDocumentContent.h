#pragma once

#include "opendocument/OpenDocumentFontFaceDecls.h"
#include "opendocument/OpenDocumentAutomaticStyles.h"
#include "opendocument/OpenDocumentBody.h"
#include "opendocument/NamespacePrefixes.h"
#include "opendocument/OpenDocumentWritable.h"

#include <optional>

namespace vanrik::opendocument {

// The root of the content file.
class OpenDocumentDocumentContent : public OpenDocumentWritable
{
public:
    std::optional<OpenDocumentFontFaceDecls> FontFaceDecls;
    std::optional<OpenDocumentAutomaticStyles> AutomaticStyles;
    std::optional<OpenDocumentBody> Body;

    QString OpenDocumentElementName() const override { return QStringLiteral("document-content"); }
    QString NamespaceName() const override { return QStringLiteral("office"); }
    QList<NamespaceAttribute> NamespaceDefinitions() const override
    {
        QList<NamespaceAttribute> out;
        for (const char16_t* prefix :
            {u"office", u"style", u"text", u"draw", u"fo", u"xlink", u"dc", u"number", u"svg", u"of", u"table"})
            out.append(NamespaceAttribute::Declaration(QString::fromUtf16(prefix)));
        out.append({NamespacePrefixes::FindPrefixedNamespace(u"office").namespaceName, QStringLiteral("version"),
            QStringLiteral("1.2")});
        return out;
    }
    const SerializedMembers& GetSerializers() const override { return Serializers(); }
    static const SerializedMembers& Serializers()
    {
        static const SerializedMembers kMembers{
            Child<&OpenDocumentDocumentContent::FontFaceDecls>(),
            Child<&OpenDocumentDocumentContent::AutomaticStyles>(),
            Child<&OpenDocumentDocumentContent::Body>(),
        };
        return kMembers;
    }
};

} // namespace vanrik::opendocument
