#pragma once

#include "data/model/VanrikColor.h"
#include "utility/DateTime.h"
#include "utility/DateTimeOffset.h"
#include "utility/Guid.h"
#include "utility/NText.h"
#include "utility/Version.h"

#include <QByteArray>
#include <QList>
#include <QString>
#include <cstdint>
#include <optional>
#include <type_traits>

namespace vanrik {

// How a settings value of each declared type becomes the one text stored per key, and back:
//   text                        the text itself
//   Version                     major.minor[.build[.revision]]
//   DateTimeOffset              ISO 8601 with seven fraction digits and +hh:mm
//   DateTime                    ISO 8601 with seven fraction digits; Z for UTC, the offset for local, nothing
//                               for unspecified
//   QByteArray                  padded standard Base64
//   anything else               compact JSON: bool, double (shortest round trip), qint32, quint8, Guid
//                               (lower-case string), QList<Guid> (array), VanrikColor ({"A","R","G","B"})
// An optional type without a value has no text (its row is deleted). Reading a text that does not fit the type
// fails with FormatError.
class SettingsValueEncoding
{
public:
    template <typename T>
    static bool hasValue(const T& value)
    {
        if constexpr (isOptional<T>)
            return value.has_value();
        else
            return true;
    }

    // The stored text of a value that has one (see hasValue).
    template <typename T>
    static QString Serialize(const T& value)
    {
        if constexpr (isOptional<T>)
            return Serialize(*value);
        else
            return serialize(value);
    }

    template <typename T>
    static T DeserializeRaw(const QString& text)
    {
        if constexpr (std::is_same_v<T, NText>)
            return NText(text);
        else if constexpr (isOptional<T>)
            return deserializeOptional<typename T::value_type>(text);
        else
            return deserialize(text, static_cast<T*>(nullptr));
    }

private:
    template <typename T>
    struct OptionalOf : std::false_type {};
    template <typename T>
    struct OptionalOf<std::optional<T>> : std::true_type {};
    template <typename T>
    static constexpr bool isOptional = OptionalOf<T>::value;

    // A JSON null reads as no value for the optional JSON kinds.
    template <typename T>
    static std::optional<T> deserializeOptional(const QString& text)
    {
        if constexpr (std::is_same_v<T, qint32> || std::is_same_v<T, VanrikColor>) {
            if (text == QStringLiteral("null"))
                return std::nullopt;
        }
        return deserialize(text, static_cast<T*>(nullptr));
    }

    static QString serialize(const QString& value) { return value; }
    static QString serialize(const Version& value);
    static QString serialize(const DateTimeOffset& value);
    static QString serialize(const DateTime& value);
    static QString serialize(const QByteArray& value);
    static QString serialize(bool value);
    static QString serialize(double value);
    static QString serialize(qint32 value);
    static QString serialize(std::uint8_t value);
    static QString serialize(const Guid& value);
    static QString serialize(const QList<Guid>& value);
    static QString serialize(const VanrikColor& value);

    static QString deserialize(const QString& text, QString*) { return text; }
    static Version deserialize(const QString& text, Version*);
    static DateTimeOffset deserialize(const QString& text, DateTimeOffset*);
    static DateTime deserialize(const QString& text, DateTime*);
    static QByteArray deserialize(const QString& text, QByteArray*);
    static bool deserialize(const QString& text, bool*);
    static double deserialize(const QString& text, double*);
    static qint32 deserialize(const QString& text, qint32*);
    static std::uint8_t deserialize(const QString& text, std::uint8_t*);
    static Guid deserialize(const QString& text, Guid*);
    static QList<Guid> deserialize(const QString& text, QList<Guid>*);
    static VanrikColor deserialize(const QString& text, VanrikColor*);
};

} // namespace vanrik
