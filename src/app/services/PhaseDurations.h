#pragma once

#include <QList>
#include <QPair>
#include <QString>

namespace vanrik {

// Phase name to its duration in whole milliseconds (decimal text), in the order the phases were first taken.
class PhaseDurations
{
public:
    // Replaces an earlier value in place; a new name goes to the end.
    void Set(const QString& phase, const QString& milliseconds);
    // Null text when the phase was not taken.
    QString Value(const QString& phase) const;
    bool Contains(const QString& phase) const;
    void Clear() { m_entries.clear(); }
    qsizetype Count() const { return m_entries.size(); }
    const QList<QPair<QString, QString>>& Entries() const { return m_entries; }
    QStringList Names() const;

private:
    QList<QPair<QString, QString>> m_entries;
};

} // namespace vanrik
