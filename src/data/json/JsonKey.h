#pragma once

#include <QString>
#include <QStringView>
#include <string>
#include <string_view>

namespace vanrik {

// A property name escaped once, ready to be written: the quoted key and the colon. Contracts keep their keys as
// static JsonKey values so that a write never escapes a key again.
class JsonKey
{
public:
    explicit JsonKey(QStringView name);

    // "\"Ausl\\u00F6sebereich\":"
    std::string_view encoded() const noexcept { return m_encoded; }
    const QString& name() const noexcept { return m_name; }

private:
    QString m_name;
    std::string m_encoded;
};

} // namespace vanrik
