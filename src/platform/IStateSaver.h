#pragma once

#include "platform/TypedIniValue.h"
#include "utility/DotNetFormat.h"
#include "utility/Errors.h"

#include <QByteArray>
#include <QString>
#include <concepts>
#include <cstdint>
#include <functional>
#include <optional>
#include <type_traits>

namespace vanrik {

// Remembers small pieces of a view's state between runs under the view's prefix. Value kinds:
// truth values as dword 1 or 0 (only 1 reads as true), 32-bit integers and enumerations as dword,
// 64-bit integers as qword, texts as strings, bytes as binary, floating-point numbers as their
// round-trip text; saving none deletes the value.
class IStateSaver
{
public:
    virtual ~IStateSaver() = default;

    // Writing does nothing when the store cannot be written.
    virtual void SaveValue(const QString& name, const std::optional<TypedIniValue>& value) = 0;
    virtual std::optional<TypedIniValue> LoadValue(const QString& name) = 0;
    virtual void RemoveProperty(const QString& name) = 0;

    template <typename T>
    void SaveProperty(const T& value, const QString& name)
    {
        SaveValue(name, encode(value));
    }

    // Calls the setter with the stored value; leaves it uncalled when nothing is stored. A value of
    // another kind than T fails with FormatError.
    template <typename T>
    void LoadProperty(const std::function<void(T)>& setter, const QString& name)
    {
        if (!setter)
            throw ArgumentNullError(QStringLiteral("setter"));
        if (auto stored = LoadValue(name))
            setter(decode<T>(*stored, name));
    }

private:
    template <typename T>
    static std::optional<TypedIniValue> encode(const T& value)
    {
        if constexpr (std::is_same_v<T, bool>)
            return TypedIniValue::fromDWord(value ? 1 : 0);
        else if constexpr (std::is_enum_v<T>)
            return TypedIniValue::fromDWord(std::uint32_t(std::int32_t(value)));
        else if constexpr (std::is_same_v<T, std::int64_t> || std::is_same_v<T, qint64>)
            return TypedIniValue::fromQWord(std::uint64_t(value));
        else if constexpr (std::is_integral_v<T>)
            return TypedIniValue::fromDWord(std::uint32_t(std::int32_t(value)));
        else if constexpr (std::is_floating_point_v<T>)
            return TypedIniValue::string(DotNetFormat::formatDouble(double(value)));
        else if constexpr (std::is_same_v<T, QString>)
            return TypedIniValue::string(value);
        else if constexpr (std::is_same_v<T, QByteArray>)
            return TypedIniValue::binary(value);
        else {
            // std::optional<...> (NText among them): none deletes the value.
            if (!value)
                return std::nullopt;
            return encode(*value);
        }
    }

    template <typename T>
    static T decode(const TypedIniValue& v, const QString& name)
    {
        const auto wrongKind = [&name] {
            return FormatError(QStringLiteral("The stored value %1 is not of the expected kind.").arg(name));
        };
        if constexpr (std::is_same_v<T, bool>) {
            if (v.kind != TypedIniKind::DWord)
                throw wrongKind();
            return v.dword == 1;
        } else if constexpr (std::is_enum_v<T>) {
            if (v.kind != TypedIniKind::DWord)
                throw wrongKind();
            return T(std::int32_t(v.dword));
        } else if constexpr (std::is_same_v<T, std::int64_t> || std::is_same_v<T, qint64>) {
            if (v.kind != TypedIniKind::QWord)
                throw wrongKind();
            return T(v.qword);
        } else if constexpr (std::is_integral_v<T>) {
            if (v.kind != TypedIniKind::DWord)
                throw wrongKind();
            return T(std::int32_t(v.dword));
        } else if constexpr (std::is_floating_point_v<T>) {
            const auto number = v.kind == TypedIniKind::String ? DotNetFormat::tryParseDouble(v.text) : std::nullopt;
            if (!number)
                throw wrongKind();
            return T(*number);
        } else if constexpr (std::is_same_v<T, QString>) {
            if (v.kind != TypedIniKind::String)
                throw wrongKind();
            return v.text;
        } else if constexpr (std::is_same_v<T, QByteArray>) {
            if (v.kind != TypedIniKind::Binary)
                throw wrongKind();
            return v.bytes;
        } else {
            return T(decode<typename T::value_type>(v, name));
        }
    }
};

} // namespace vanrik
