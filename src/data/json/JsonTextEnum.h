#pragma once

#include "data/json/JsonElement.h"
#include "data/json/JsonWriter.h"
#include "utility/DotNetFormat.h"
#include "utility/Errors.h"

#include <QString>
#include <cstddef>
#include <limits>
#include <optional>
#include <string_view>
#include <type_traits>
#include <utility>

namespace vanrik {

// Enumerations whose JSON form is a member name (the text encoding, and enumeration keys of dictionaries).
// `names` is the type's table of declared names, e.g. kExportTypeNames.
class JsonTextEnum
{
public:
    template <typename E>
    using Names = std::pair<E, std::u16string_view>;

    // The declared name; a value that names no member gives its decimal number.
    template <typename E, std::size_t N>
    static QString nameOf(E value, const Names<E> (&names)[N])
    {
        for (const auto& [v, name] : names)
            if (v == value)
                return QString::fromUtf16(name.data(), qsizetype(name.size()));
        return QString::number(static_cast<std::underlying_type_t<E>>(value));
    }

    // After trimming white space: a member name, letter case ignored (an exact match wins), or an integer in
    // decimal text with an optional sign within the underlying type's range. Nothing for any other text.
    template <typename E, std::size_t N>
    static std::optional<E> parse(QStringView text, const Names<E> (&names)[N])
    {
        const QStringView t = text.trimmed();
        for (const auto& [v, name] : names)
            if (t == QStringView(name.data(), qsizetype(name.size())))
                return v;
        for (const auto& [v, name] : names)
            if (t.compare(QStringView(name.data(), qsizetype(name.size())), Qt::CaseInsensitive) == 0)
                return v;
        using U = std::underlying_type_t<E>;
        const auto number = DotNetFormat::tryParseInt64(t, DotNetFormat::AllowLeadingSign);
        if (!number || *number < std::int64_t(std::numeric_limits<U>::min())
            || (std::is_signed_v<U> && *number > std::int64_t(std::numeric_limits<U>::max()))
            || (!std::is_signed_v<U> && std::uint64_t(*number) > std::uint64_t(std::numeric_limits<U>::max())))
            return std::nullopt;
        return E(U(*number));
    }

    template <typename E, std::size_t N>
    static void write(JsonWriter& w, E value, const Names<E> (&names)[N])
    {
        w.writeString(nameOf(value, names));
    }

    // A JSON string as parse() takes it, or the number as a JSON integer; anything else fails naming `typeName`.
    template <typename E, std::size_t N>
    static E read(const JsonElement& e, const Names<E> (&names)[N], QStringView typeName)
    {
        if (e.kind() == JsonKind::Number) {
            try {
                return E(e.getInteger<std::underlying_type_t<E>>());
            } catch (const FormatError&) {
                e.failConvert(typeName);
            }
        }
        if (e.kind() == JsonKind::String)
            if (const auto v = parse(e.getString(), names))
                return *v;
        e.failConvert(typeName);
    }
};

} // namespace vanrik
