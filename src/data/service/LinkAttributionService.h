#pragma once

#include "data/service/ILinkAttributionService.h"
#include "utility/NText.h"

#include <QList>
#include <QPair>

namespace vanrik {

class LinkAttributionService final : public ILinkAttributionService
{
public:
    using Parameters = QList<QPair<QString, NText>>;

    QUrl Attribute(const QUrl& uri, const QString& keyword, const QString& campaign) const override;

    // Sets each name (compared ignoring case) to its value in the given order: an existing name keeps its place
    // and loses its other values, a new one goes to the end; none sets the empty value. Names and values are
    // written URL-encoded in UTF-8, a blank as "+"; the rest of the address stays as it was.
    static QUrl SetQueryParameters(const QUrl& uri, const Parameters& parameters);
};

} // namespace vanrik
