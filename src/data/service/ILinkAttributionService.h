#pragma once

#include <QString>
#include <QUrl>

namespace vanrik {

// Marks links into the maker's web site with where in the program they were followed.
class ILinkAttributionService
{
public:
    virtual ~ILinkAttributionService() = default;
    // The address with "mtm_campaign" = campaign and "mtm_kwd" = keyword; values already there for these two
    // are replaced, other parameters stay.
    virtual QUrl Attribute(const QUrl& uri, const QString& keyword, const QString& campaign) const = 0;
};

} // namespace vanrik
