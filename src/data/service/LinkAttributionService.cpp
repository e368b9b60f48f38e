#include "data/service/LinkAttributionService.h"

#include <QUrlQuery>

namespace vanrik {

QUrl LinkAttributionService::Attribute(const QUrl& uri, const QString& keyword, const QString& campaign) const
{
    QUrlQuery query(uri);
    for (const auto& [name, value] : {std::pair{QStringLiteral("mtm_campaign"), campaign},
                                      std::pair{QStringLiteral("mtm_kwd"), keyword}}) {
        query.removeAllQueryItems(name);
        query.addQueryItem(name, value);
    }
    QUrl attributed(uri);
    attributed.setQuery(query);
    return attributed;
}

} // namespace vanrik
