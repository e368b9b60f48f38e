#pragma once

#include <QString>
#include <QUrl>

namespace vanrik {

// The addresses of the maker's online services. The build sets them (CMake cache values, empty by default, so a
// build without them contacts nothing); tests make their own.
struct OnlineAddresses
{
    QString Website;              // the maker's website; also the default web service endpoint
    QString HelpSite;             // help pages and release notes
    QString StatisticsEndpoint;   // usage statistics
    QString VirtualPageHost;      // host name of the pages the statistics count
    QString SupportAddress;       // the support mail address
    QString ManifestAddress;      // the update manifest
    QString NotificationsAddress; // the user notifications
    QString UpdatePublicKey;      // Base64 of the raw Ed25519 key that signs update installers

    // The website's download page; empty while no website is configured.
    QUrl DownloadPage() const;
    // The update manifest and the user-notification channel: the addresses the build names, else their fixed
    // paths on the website; empty while neither is configured.
    QUrl Manifest() const;
    QUrl Notifications() const;

    // The values this build was made with.
    static const OnlineAddresses& FromBuild();
};

} // namespace vanrik
