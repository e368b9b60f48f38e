#include "data/service/HttpHeaders.h"

namespace vanrik {

bool HttpHeaders::SameName(const QByteArray& a, const QByteArray& b)
{
    return a.compare(b, Qt::CaseInsensitive) == 0;
}

void HttpHeaders::Add(const QByteArray& name, const QByteArray& value)
{
    // A null value would read as "no header" further down; an empty one is still sent.
    m_entries.append({name, value.isNull() ? QByteArray("", 0) : value});
}

void HttpHeaders::Set(const QByteArray& name, const QByteArray& value)
{
    Remove(name);
    Add(name, value);
}

void HttpHeaders::Remove(const QByteArray& name)
{
    m_entries.removeIf([&](const Entry& e) { return SameName(e.first, name); });
}

bool HttpHeaders::Contains(const QByteArray& name) const
{
    return Value(name).has_value();
}

std::optional<QByteArray> HttpHeaders::Value(const QByteArray& name) const
{
    for (const Entry& e : m_entries)
        if (SameName(e.first, name))
            return e.second;
    return std::nullopt;
}

QList<QByteArray> HttpHeaders::Values(const QByteArray& name) const
{
    QList<QByteArray> out;
    for (const Entry& e : m_entries)
        if (SameName(e.first, name))
            out.append(e.second);
    return out;
}

} // namespace vanrik
