#include "app/services/BreadcrumbRing.h"

namespace vanrik {

BreadcrumbRing::BreadcrumbRing(std::shared_ptr<IClock> clock) : m_clock(clock ? std::move(clock) : systemClock()) {}

bool BreadcrumbRing::LooksLikeSecret(const QString& name)
{
    for (const char* part : {"token", "password", "passwd", "secret", "key"})
        if (name.contains(QLatin1String(part), Qt::CaseInsensitive))
            return true;
    return false;
}

void BreadcrumbRing::Add(const QString& message, const QMap<QString, QString>& data) noexcept
{
    try {
        Breadcrumb crumb{m_clock->utcNow(), message, {}};
        for (auto it = data.begin(); it != data.end(); ++it)
            if (!LooksLikeSecret(it.key()))
                crumb.Data.insert(it.key(), it.value());
        std::lock_guard lock(m_mutex);
        m_items.push_back(std::move(crumb));
        while (m_items.size() > kCapacity)
            m_items.pop_front();
    } catch (...) {
    }
}

std::vector<Breadcrumb> BreadcrumbRing::Snapshot() const
{
    std::lock_guard lock(m_mutex);
    return {m_items.begin(), m_items.end()};
}

} // namespace vanrik
