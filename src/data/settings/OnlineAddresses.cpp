#include "data/settings/OnlineAddresses.h"

#include "utility/WebAddress.h"

#ifndef VANRIK_WEBSITE
#error "The build defines the online addresses"
#endif

namespace vanrik {

const OnlineAddresses& OnlineAddresses::FromBuild()
{
    static const OnlineAddresses addresses{
        QStringLiteral(VANRIK_WEBSITE),          QStringLiteral(VANRIK_HELP_SITE),
        QStringLiteral(VANRIK_STATISTICS_ENDPOINT), QStringLiteral(VANRIK_VIRTUAL_PAGE_HOST),
        QStringLiteral(VANRIK_SUPPORT_ADDRESS),  QStringLiteral(VANRIK_MANIFEST_ADDRESS),
        QStringLiteral(VANRIK_NOTIFICATIONS_ADDRESS), QStringLiteral(VANRIK_UPDATE_PUBLIC_KEY)};
    return addresses;
}

QUrl OnlineAddresses::DownloadPage() const
{
    return WebAddress::Join(Website, QStringLiteral("/link/download"));
}

namespace {
QUrl namedOrOnTheWebsite(const QString& named, const QString& website, const QString& path)
{
    return named.isEmpty() ? WebAddress::Join(website, path) : QUrl(named);
}
} // namespace

QUrl OnlineAddresses::Manifest() const
{
    return namedOrOnTheWebsite(ManifestAddress, Website, QStringLiteral("/update/unpackaged-update.json"));
}

QUrl OnlineAddresses::Notifications() const
{
    return namedOrOnTheWebsite(NotificationsAddress, Website, QStringLiteral("/update/vanrik-user-notifications.json"));
}

} // namespace vanrik
