#include "data/settings/IAppSettings.h"

#include "data/settings/OnlineAddresses.h"

namespace vanrik {

QString IAppSettings::DefaultApiEndpoint()
{
    return OnlineAddresses::FromBuild().Website;
}

VanrikImagePtr IAppSettings::CompanyLogo()
{
    const NText text = Get(QStringLiteral("CompanyLogoBase64String"), NText());
    if (!text)
        return nullptr;
    auto decoded = QByteArray::fromBase64Encoding(text->toLatin1(), QByteArray::AbortOnBase64DecodingErrors);
    if (!decoded)
        return nullptr;
    return std::make_shared<const VanrikImage>(*decoded);
}

void IAppSettings::SetCompanyLogo(const VanrikImagePtr& image)
{
    Set(QStringLiteral("CompanyLogoBase64String"),
        image ? NText(QString::fromLatin1(image->RawData().toBase64())) : NText());
}

} // namespace vanrik
