#include "app/services/PhaseDurations.h"

#include <QStringList>

namespace vanrik {

void PhaseDurations::Set(const QString& phase, const QString& milliseconds)
{
    for (auto& entry : m_entries) {
        if (entry.first == phase) {
            entry.second = milliseconds;
            return;
        }
    }
    m_entries.append({phase, milliseconds});
}

QString PhaseDurations::Value(const QString& phase) const
{
    for (const auto& entry : m_entries)
        if (entry.first == phase)
            return entry.second;
    return {};
}

bool PhaseDurations::Contains(const QString& phase) const
{
    for (const auto& entry : m_entries)
        if (entry.first == phase)
            return true;
    return false;
}

QStringList PhaseDurations::Names() const
{
    QStringList names;
    for (const auto& entry : m_entries)
        names.append(entry.first);
    return names;
}

} // namespace vanrik
