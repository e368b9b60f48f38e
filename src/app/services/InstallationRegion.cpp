#include "app/services/InstallationRegion.h"

#include "platform/IPolicySettingsService.h"

namespace vanrik {

namespace {
// Only the two regions the program knows, spelt exactly; anything else counts as not set.
NText knownRegion(const NText& value)
{
    if (value && (*value == QLatin1String(InstallationRegion::kSwiss) || *value == QLatin1String(InstallationRegion::kGerman)))
        return value;
    return std::nullopt;
}
} // namespace

InstallationRegion::InstallationRegion(NText configured, std::shared_ptr<IPolicySettingsService> policies,
                                       QLocale systemLocale)
    : m_configured(std::move(configured)), m_policies(std::move(policies)), m_systemLocale(std::move(systemLocale))
{
}

QString InstallationRegion::Decide(const NText& policy, const NText& configured, const QLocale& systemLocale)
{
    if (const auto chosen = knownRegion(policy))
        return *chosen;
    if (const auto chosen = knownRegion(configured))
        return *chosen;
    return QString::fromLatin1(systemLocale.territory() == QLocale::Switzerland ? kSwiss : kGerman);
}

QString InstallationRegion::Region() const
{
    if (!m_region)
        m_region = Decide(m_policies ? m_policies->Region() : std::nullopt, m_configured, m_systemLocale);
    return *m_region;
}

} // namespace vanrik
