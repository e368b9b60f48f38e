#pragma once

#include <QByteArray>
#include <QList>
#include <QPair>
#include <optional>

namespace vanrik {

// Header fields in the order they were added; names compare without regard to case.
class HttpHeaders
{
public:
    using Entry = QPair<QByteArray, QByteArray>;

    // Adds one more value of the name (an empty value is a value too).
    void Add(const QByteArray& name, const QByteArray& value);
    // Replaces every value of the name by this one.
    void Set(const QByteArray& name, const QByteArray& value);
    void Remove(const QByteArray& name);
    bool Contains(const QByteArray& name) const;
    // The first value of the name.
    std::optional<QByteArray> Value(const QByteArray& name) const;
    QList<QByteArray> Values(const QByteArray& name) const;
    const QList<Entry>& Entries() const { return m_entries; }
    bool IsEmpty() const { return m_entries.isEmpty(); }

    static bool SameName(const QByteArray& a, const QByteArray& b);

private:
    QList<Entry> m_entries;
};

} // namespace vanrik
