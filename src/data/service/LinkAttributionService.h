#pragma once

#include "data/service/ILinkAttributionService.h"

namespace vanrik {

class LinkAttributionService final : public ILinkAttributionService
{
public:
    QUrl Attribute(const QUrl& uri, const QString& keyword, const QString& campaign) const override;
};

} // namespace vanrik
