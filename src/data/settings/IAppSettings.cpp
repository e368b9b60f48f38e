#include "data/settings/IAppSettings.h"

namespace vanrik {

QString IAppSettings::DefaultApiEndpoint()
{
    return QString();
}

std::optional<QByteArray> IAppSettings::CompanyLogo()
{
    const NText text = Get(QStringLiteral("CompanyLogoBase64String"), NText());
    if (!text)
        return std::nullopt;
    auto decoded = QByteArray::fromBase64Encoding(text->toLatin1(), QByteArray::AbortOnBase64DecodingErrors);
    if (!decoded)
        return std::nullopt;
    return *decoded;
}

void IAppSettings::SetCompanyLogo(const std::optional<QByteArray>& encodedImage)
{
    Set(QStringLiteral("CompanyLogoBase64String"),
        encodedImage ? NText(QString::fromLatin1(encodedImage->toBase64())) : NText());
}

} // namespace vanrik
