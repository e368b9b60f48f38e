#pragma once

#include "utility/DateTime.h"
#include "utility/IClock.h"

#include <QMap>
#include <QString>
#include <deque>
#include <memory>
#include <mutex>
#include <vector>

namespace vanrik {

struct Breadcrumb
{
    DateTime Timestamp; // UTC
    QString Message;
    QMap<QString, QString> Data;
};

// The newest steps of the user for a crash report, safe for any thread. Data whose name looks like a secret
// (token, password, key, secret) is dropped when it is added, so no report and no crash file ever holds it.
class BreadcrumbRing
{
public:
    static constexpr std::size_t kCapacity = 100;

    explicit BreadcrumbRing(std::shared_ptr<IClock> clock = systemClock());

    void Add(const QString& message, const QMap<QString, QString>& data) noexcept;
    // Oldest first.
    std::vector<Breadcrumb> Snapshot() const;

    static bool LooksLikeSecret(const QString& name);

private:
    std::shared_ptr<IClock> m_clock;
    mutable std::mutex m_mutex;
    std::deque<Breadcrumb> m_items;
};

} // namespace vanrik
