#pragma once

#include "data/service/IUserRegion.h"

namespace vanrik {

// A region given once, where the caller already knows it.
class FixedUserRegion final : public IUserRegion
{
public:
    explicit FixedUserRegion(QString region = QStringLiteral("de-DE")) : m_region(std::move(region)) {}
    QString Region() const override { return m_region; }

private:
    QString m_region;
};

} // namespace vanrik
