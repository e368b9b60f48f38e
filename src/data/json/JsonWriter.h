#pragma once

#include "data/json/JsonKey.h"
#include "utility/DateTime.h"
#include "utility/DateTimeOffset.h"
#include "utility/Guid.h"
#include "utility/NText.h"

#include <QByteArray>
#include <QString>
#include <QStringView>
#include <cstdint>
#include <cstdlib>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <type_traits>

namespace vanrik {

class JsonElement;

// Streaming writer of compact UTF-8 JSON in the exact byte form our stored files and peers expect.
//
// Texts (values and keys) are escaped character by character: U+0020..U+007E pass unchanged except
// " & ' + < > \ and the backtick; \b \t \n \f \r and \\ use their short forms; every other UTF-16 code unit,
// and those six signs and the backtick, becomes \uXXXX with upper-case hex ("\u00F6", "\uD83D\uDE00").
// Numbers use the invariant round-trip layout of DotNetFormat; NaN and the infinities are refused (ArgumentError).
// Date-times are ISO 8601 with the fraction trimmed ("2024-01-02T03:04:05.5Z"), identifiers the lower-case
// 36-character form, byte arrays padded standard Base64.
//
// Usage:
//     JsonWriter w;
//     w.writeStartObject();
//     static const JsonKey kName(u"Name");
//     w.writePropertyName(kName);      // or w.writePropertyName(u"Name")
//     w.writeString(name);
//     w.writeEndObject();
//     QByteArray utf8 = w.toByteArray();
//
// Misuse (a value where a key is due, unbalanced ends, a second root value) fails with InvalidOperationError;
// nesting deeper than 64 levels fails with FormatError.
class JsonWriter
{
public:
    static constexpr int kMaxDepth = 64;

    JsonWriter();
    ~JsonWriter();
    JsonWriter(const JsonWriter&) = delete;
    JsonWriter& operator=(const JsonWriter&) = delete;

    void writeStartObject();
    void writeEndObject();
    void writeStartArray();
    void writeEndArray();

    void writePropertyName(const JsonKey& key);
    void writePropertyName(QStringView name);

    void writeNull();
    void writeBool(bool value);
    // Any integer type (int, qint64, std::int64_t, quint8, ...).
    template <typename T>
        requires(std::is_integral_v<T> && !std::is_same_v<T, bool>)
    void writeNumber(T value)
    {
        if constexpr (std::is_signed_v<T>)
            writeSigned(std::int64_t(value));
        else
            writeUnsigned(std::uint64_t(value));
    }
    void writeNumber(float value);
    void writeNumber(double value);
    void writeString(QStringView value);
    void writeString(const QString& value) { writeString(QStringView(value)); }
    void writeString(const char16_t* value) { writeString(QStringView(value)); }
    // A null text is written as null.
    void writeString(const NText& value);
    void writeGuid(const Guid& value);
    void writeDateTime(const DateTime& value);
    void writeDateTimeOffset(const DateTimeOffset& value);
    void writeBase64(const QByteArray& bytes);
    // A JSON value read earlier, written back as it was read (untyped values).
    void writeElement(const JsonElement& element);

    // Nullable values (numbers, enumerations in their number encoding, booleans, identifiers, dates): null or the value.
    template <typename T>
    void writeOptional(const std::optional<T>& value)
    {
        if (value)
            writeValue(*value);
        else
            writeNull();
    }

    // The bytes written so far.
    std::string_view view() const noexcept { return std::string_view(m_data.get(), m_size); }
    QByteArray toByteArray() const { return QByteArray(m_data.get(), qsizetype(m_size)); }
    QString toString() const { return QString::fromUtf8(m_data.get(), qsizetype(m_size)); }
    // Depth of open objects and arrays.
    int depth() const noexcept { return m_depth; }

    // For write functions that check declared nullability: a null in a member that admits none (FormatError).
    [[noreturn]] static void failNullMember(QStringView member, QStringView typeName);

    // The escaped form of a text as it appears between the quotes.
    static std::string escape(QStringView text);

private:
    template <typename T>
    void writeValue(const T& v)
    {
        if constexpr (std::is_same_v<T, bool>)
            writeBool(v);
        else if constexpr (std::is_arithmetic_v<T>)
            writeNumber(v);
        else if constexpr (std::is_enum_v<T>)
            writeNumber(static_cast<std::underlying_type_t<T>>(v));
        else if constexpr (std::is_same_v<T, Guid>)
            writeGuid(v);
        else if constexpr (std::is_same_v<T, DateTime>)
            writeDateTime(v);
        else if constexpr (std::is_same_v<T, DateTimeOffset>)
            writeDateTimeOffset(v);
        else
            writeString(v);
    }
    void writeSigned(std::int64_t value);
    void writeUnsigned(std::uint64_t value);

    void beforeValue();
    void start(char bracket, bool object);
    void end(char bracket, bool object);
    void reserve(std::size_t extra);
    void put(char c)
    {
        reserve(1);
        m_data[m_size++] = c;
    }
    void put(std::string_view s);
    void putEscaped(QStringView text);
    void putQuotedAscii(std::string_view s);

    struct Free
    {
        void operator()(char* p) const noexcept { std::free(p); }
    };
    std::unique_ptr<char[], Free> m_data;
    std::size_t m_size = 0;
    std::size_t m_capacity = 0;
    int m_depth = 0;
    std::uint64_t m_objectBits = 0; // bit d set: the container at depth d+1 is an object
    bool m_needComma = false;
    bool m_afterName = false;
    bool m_rootDone = false;
};

} // namespace vanrik
