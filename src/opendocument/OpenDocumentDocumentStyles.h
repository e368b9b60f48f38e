#pragma once

#include "opendocument/OpenDocumentFontFaceDecls.h"
#include "opendocument/OpenDocumentStyles.h"
#include "opendocument/OpenDocumentAutomaticStyles.h"
#include "opendocument/OpenDocumentMasterStyles.h"
#include "opendocument/NamespacePrefixes.h"
#include "opendocument/OpenDocumentWritable.h"

#include <optional>

namespace vanrik::opendocument {

// The root of the styles file.
class OpenDocumentDocumentStyles : public OpenDocumentWritable
{
public:
    std::optional<OpenDocumentFontFaceDecls> FontFaceDecls;
    std::optional<OpenDocumentStyles> Styles;
    std::optional<OpenDocumentAutomaticStyles> AutomaticStyles;
    std::optional<OpenDocumentMasterStyles> MasterStyles;

    QString OpenDocumentElementName() const override { return QStringLiteral("document-styles"); }
    QString NamespaceName() const override { return QStringLiteral("office"); }
    QList<NamespaceAttribute> NamespaceDefinitions() const override
    {
        QList<NamespaceAttribute> out;
        for (const char16_t* prefix :
            {u"table", u"office", u"style", u"text", u"draw", u"fo", u"xlink", u"dc", u"number", u"svg", u"of"})
            out.append(NamespaceAttribute::Declaration(QString::fromUtf16(prefix)));
        out.append({NamespacePrefixes::FindPrefixedNamespace(u"office").namespaceName, QStringLiteral("version"),
            QStringLiteral("1.2")});
        return out;
    }
    const SerializedMembers& GetSerializers() const override { return Serializers(); }
    static const SerializedMembers& Serializers()
    {
        static const SerializedMembers kMembers{
            Child<&OpenDocumentDocumentStyles::FontFaceDecls>(),
            Child<&OpenDocumentDocumentStyles::Styles>(),
            Child<&OpenDocumentDocumentStyles::AutomaticStyles>(),
            Child<&OpenDocumentDocumentStyles::MasterStyles>(),
        };
        return kMembers;
    }
};

} // namespace vanrik::opendocument
