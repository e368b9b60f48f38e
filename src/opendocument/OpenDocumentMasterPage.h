#pragma once

#include "opendocument/OpenDocumentWritable.h"
#include "opendocument/OpenDocumentHeader.h"
#include "opendocument/OpenDocumentHeaderLeft.h"
#include "opendocument/OpenDocumentFooter.h"
#include "opendocument/OpenDocumentFooterLeft.h"
#include "utility/NText.h"

#include <optional>
#include <vector>

namespace vanrik::opendocument {

// A page style.
class OpenDocumentMasterPage : public OpenDocumentWritable
{
public:
    NText Name;
    NText PageLayoutName;
    std::optional<OpenDocumentHeader> Header;
    std::optional<OpenDocumentHeaderLeft> HeaderLeft;
    std::optional<OpenDocumentFooter> Footer;
    std::optional<OpenDocumentFooterLeft> FooterLeft;

    QString OpenDocumentElementName() const override { return QStringLiteral("master-page"); }
    QString NamespaceName() const override { return QStringLiteral("style"); }
    const SerializedMembers& GetSerializers() const override { return Serializers(); }
    static const SerializedMembers& Serializers()
    {
        static const SerializedMembers kMembers{
            Attribute<&OpenDocumentMasterPage::Name>(u"style", u"name"),
            Attribute<&OpenDocumentMasterPage::PageLayoutName>(u"style", u"page-layout-name"),
            Child<&OpenDocumentMasterPage::Header>(),
            Child<&OpenDocumentMasterPage::HeaderLeft>(),
            Child<&OpenDocumentMasterPage::Footer>(),
            Child<&OpenDocumentMasterPage::FooterLeft>(),
        };
        return kMembers;
    }
};

} // namespace vanrik::opendocument
