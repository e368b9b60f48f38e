#include "utility/Version.h"

#include "utility/Errors.h"

#include <QStringList>

namespace vanrik {

Version::Version(int major, int minor, int build, int revision)
    : m_major(major), m_minor(minor), m_build(build), m_revision(revision)
{
    if (major < 0 || minor < 0 || build < -1 || revision < -1 || (build < 0 && revision >= 0))
        throw ArgumentOutOfRangeError(QStringLiteral("Version's parameters must be greater than or equal to zero."));
}

std::optional<Version> Version::tryParse(const QString& text) noexcept
{
    const QStringList parts = text.trimmed().split(u'.');
    if (parts.size() < 2 || parts.size() > 4)
        return std::nullopt;
    int values[4] = {0, 0, -1, -1};
    for (int i = 0; i < parts.size(); ++i) {
        const QString& p = parts[i];
        if (p.isEmpty())
            return std::nullopt;
        for (QChar c : p)
            if (c < u'0' || c > u'9')
                return std::nullopt;
        bool ok = false;
        const int v = p.toInt(&ok);
        if (!ok || v < 0)
            return std::nullopt;
        values[i] = v;
    }
    return Version(values[0], values[1], values[2], values[3]);
}

Version Version::parse(const QString& text)
{
    const auto count = text.trimmed().split(u'.').size();
    if (count < 2 || count > 4)
        throw ArgumentError(QStringLiteral("Version string portion was too short or too long. (Parameter 'input')"));
    if (auto v = tryParse(text))
        return *v;
    throw FormatError(QStringLiteral("Input string was not in a correct format."));
}

QString Version::toString() const
{
    return toString(m_build < 0 ? 2 : (m_revision < 0 ? 3 : 4));
}

QString Version::toString(int fieldCount) const
{
    const int available = m_build < 0 ? 2 : (m_revision < 0 ? 3 : 4);
    if (fieldCount < 0 || fieldCount > available)
        throw ArgumentError(QStringLiteral("Argument must be between 0 and %1. (Parameter 'fieldCount')").arg(available));
    const int values[4] = {m_major, m_minor, m_build, m_revision};
    QStringList out;
    for (int i = 0; i < fieldCount; ++i)
        out << QString::number(values[i]);
    return out.join(u'.');
}

} // namespace vanrik
