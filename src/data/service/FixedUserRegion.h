#pragma once

#include "data/service/IUserRegion.h"

namespace vanrik {

// A region set once. The installation does not yet tell the Swiss market apart, so the program runs with "de-DE".
class FixedUserRegion final : public IUserRegion
{
public:
    explicit FixedUserRegion(QString region = QStringLiteral("de-DE")) : m_region(std::move(region)) {}
    QString Region() const override { return m_region; }

private:
    QString m_region;
};

} // namespace vanrik
