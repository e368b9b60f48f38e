#include "data/json/JsonWriter.h"

#include "data/json/JsonElement.h"
#include "utility/DotNetFormat.h"
#include "utility/Errors.h"

#include <charconv>
#include <cmath>
#include <cstdlib>
#include <cstring>
#include <new>

namespace vanrik {

namespace {

// 0: passes unchanged; 'u': \uXXXX; other: the letter after the backslash.
constexpr std::array<char, 128> makeEscapeTable()
{
    std::array<char, 128> t{};
    for (int c = 0; c < 0x20; ++c)
        t[c] = 'u';
    t['\b'] = 'b';
    t['\t'] = 't';
    t['\n'] = 'n';
    t['\f'] = 'f';
    t['\r'] = 'r';
    t['\\'] = '\\';
    for (char c : {'"', '&', '\'', '+', '<', '>', '`'})
        t[std::size_t(c)] = 'u';
    t[0x7F] = 'u';
    return t;
}
constexpr std::array<char, 128> kEscape = makeEscapeTable();
constexpr char kHexUpper[] = "0123456789ABCDEF";

// Writes the escaped text at `o` (room for 6 bytes per code unit); returns the end.
char* escapeInto(char* o, QStringView text)
{
    const char16_t* p = reinterpret_cast<const char16_t*>(text.utf16());
    const char16_t* const end = p + text.size();
    while (p < end) {
        const char16_t c = *p++;
        if (c < 0x80) {
            const char e = kEscape[c];
            if (e == 0) {
                *o++ = char(c);
                continue;
            }
            *o++ = '\\';
            if (e != 'u') {
                *o++ = e;
                continue;
            }
        } else {
            // A surrogate must come in a pair: a lone one cannot be read back by anyone.
            if (c >= 0xD800 && c <= 0xDFFF) {
                const bool high = c < 0xDC00;
                if (!high || p == end || *p < 0xDC00 || *p > 0xDFFF)
                    throw ArgumentError(QStringLiteral("Cannot write invalid UTF-16 text as JSON. Invalid surrogate value: '0x%1'.")
                                            .arg(QString::number(int(c), 16).toUpper()));
                *o++ = '\\';
                *o++ = 'u';
                *o++ = kHexUpper[c >> 12];
                *o++ = kHexUpper[(c >> 8) & 0xF];
                *o++ = kHexUpper[(c >> 4) & 0xF];
                *o++ = kHexUpper[c & 0xF];
                const char16_t low = *p++;
                *o++ = '\\';
                *o++ = 'u';
                *o++ = kHexUpper[low >> 12];
                *o++ = kHexUpper[(low >> 8) & 0xF];
                *o++ = kHexUpper[(low >> 4) & 0xF];
                *o++ = kHexUpper[low & 0xF];
                continue;
            }
            *o++ = '\\';
        }
        *o++ = 'u';
        *o++ = kHexUpper[c >> 12];
        *o++ = kHexUpper[(c >> 8) & 0xF];
        *o++ = kHexUpper[(c >> 4) & 0xF];
        *o++ = kHexUpper[c & 0xF];
    }
    return o;
}

} // namespace

JsonWriter::JsonWriter() = default;
JsonWriter::~JsonWriter() = default;

void JsonWriter::failNullMember(QStringView member, QStringView typeName)
{
    throw FormatError(QStringLiteral("The property or field '%1' on type '%2' doesn't allow getting null values.")
                          .arg(member, typeName));
}

std::string JsonWriter::escape(QStringView text)
{
    std::string out(std::size_t(text.size()) * 6, '\0');
    char* end = escapeInto(out.data(), text);
    out.resize(std::size_t(end - out.data()));
    return out;
}

void JsonWriter::reserve(std::size_t extra)
{
    if (m_size + extra <= m_capacity)
        return;
    std::size_t cap = m_capacity ? m_capacity * 2 : 4096;
    while (cap < m_size + extra)
        cap *= 2;
    // realloc can move large blocks by remapping pages instead of copying them.
    char* bigger = static_cast<char*>(std::realloc(m_data.get(), cap));
    if (!bigger)
        throw std::bad_alloc();
    m_data.release();
    m_data.reset(bigger);
    m_capacity = cap;
}

void JsonWriter::put(std::string_view s)
{
    reserve(s.size());
    std::memcpy(m_data.get() + m_size, s.data(), s.size());
    m_size += s.size();
}

void JsonWriter::beforeValue()
{
    if (m_depth == 0) {
        if (m_rootDone)
            throw InvalidOperationError(QStringLiteral("Cannot write a JSON value after the root value has been written."));
    } else if (m_objectBits >> (m_depth - 1) & 1) {
        if (!m_afterName)
            throw InvalidOperationError(QStringLiteral("Cannot write a JSON value inside an object without a property name."));
        m_afterName = false;
    } else if (m_needComma) {
        put(',');
    }
}

void JsonWriter::start(char bracket, bool object)
{
    if (m_depth >= kMaxDepth)
        throw FormatError(QStringLiteral("CurrentDepth (%1) is equal to or larger than the maximum allowed depth of %1. "
                                         "Cannot write the next JSON object or array.")
                              .arg(kMaxDepth));
    beforeValue();
    put(bracket);
    if (object)
        m_objectBits |= std::uint64_t(1) << m_depth;
    else
        m_objectBits &= ~(std::uint64_t(1) << m_depth);
    ++m_depth;
    m_needComma = false;
}

void JsonWriter::end(char bracket, bool object)
{
    if (m_depth == 0 || bool(m_objectBits >> (m_depth - 1) & 1) != object || m_afterName)
        throw InvalidOperationError(object ? QStringLiteral("Cannot write the end of an object here.")
                                           : QStringLiteral("Cannot write the end of an array here."));
    put(bracket);
    --m_depth;
    m_needComma = true;
    if (m_depth == 0)
        m_rootDone = true;
}

void JsonWriter::writeStartObject() { start('{', true); }
void JsonWriter::writeEndObject() { end('}', true); }
void JsonWriter::writeStartArray() { start('[', false); }
void JsonWriter::writeEndArray() { end(']', false); }

void JsonWriter::writePropertyName(const JsonKey& key)
{
    if (m_depth == 0 || !(m_objectBits >> (m_depth - 1) & 1) || m_afterName)
        throw InvalidOperationError(QStringLiteral("Cannot write a property name outside an object or twice in a row."));
    if (m_needComma)
        put(',');
    put(key.encoded());
    m_afterName = true;
}

void JsonWriter::writePropertyName(QStringView name)
{
    if (m_depth == 0 || !(m_objectBits >> (m_depth - 1) & 1) || m_afterName)
        throw InvalidOperationError(QStringLiteral("Cannot write a property name outside an object or twice in a row."));
    reserve(std::size_t(name.size()) * 6 + 4);
    // A refused key (a lone surrogate) leaves the writer as it was, comma included.
    const std::size_t start = m_size;
    if (m_needComma)
        m_data[m_size++] = ',';
    m_data[m_size++] = '"';
    try {
        m_size = std::size_t(escapeInto(m_data.get() + m_size, name) - m_data.get());
    } catch (...) {
        m_size = start;
        throw;
    }
    m_data[m_size++] = '"';
    m_data[m_size++] = ':';
    m_afterName = true;
}

#define VANRIK_AFTER_VALUE()     \
    m_needComma = true;          \
    if (m_depth == 0)            \
        m_rootDone = true;

void JsonWriter::writeNull()
{
    beforeValue();
    put(std::string_view("null"));
    VANRIK_AFTER_VALUE()
}

void JsonWriter::writeBool(bool value)
{
    beforeValue();
    put(value ? std::string_view("true") : std::string_view("false"));
    VANRIK_AFTER_VALUE()
}

void JsonWriter::writeSigned(std::int64_t value)
{
    beforeValue();
    reserve(24);
    m_size = std::size_t(std::to_chars(m_data.get() + m_size, m_data.get() + m_size + 24, value).ptr - m_data.get());
    VANRIK_AFTER_VALUE()
}

void JsonWriter::writeUnsigned(std::uint64_t value)
{
    beforeValue();
    reserve(24);
    m_size = std::size_t(std::to_chars(m_data.get() + m_size, m_data.get() + m_size + 24, value).ptr - m_data.get());
    VANRIK_AFTER_VALUE()
}

namespace {
[[noreturn]] void throwNotFinite()
{
    throw ArgumentError(QStringLiteral("Number values such as NaN and positive and negative infinity cannot be "
                                       "written as valid JSON."));
}
} // namespace

void JsonWriter::writeNumber(float value)
{
    if (!std::isfinite(value))
        throwNotFinite();
    beforeValue();
    reserve(DotNetFormat::kNumberBufferSize);
    m_size += std::size_t(DotNetFormat::formatSingle(value, m_data.get() + m_size));
    VANRIK_AFTER_VALUE()
}

void JsonWriter::writeNumber(double value)
{
    if (!std::isfinite(value))
        throwNotFinite();
    beforeValue();
    reserve(DotNetFormat::kNumberBufferSize);
    m_size += std::size_t(DotNetFormat::formatDouble(value, m_data.get() + m_size));
    VANRIK_AFTER_VALUE()
}

void JsonWriter::writeString(QStringView value)
{
    // A refused text (a lone surrogate) leaves the writer as it was: its comma and its key's state too.
    const std::size_t start = m_size;
    const bool afterName = m_afterName;
    beforeValue();
    reserve(std::size_t(value.size()) * 6 + 2);
    m_data[m_size++] = '"';
    try {
        m_size = std::size_t(escapeInto(m_data.get() + m_size, value) - m_data.get());
    } catch (...) {
        m_size = start;
        m_afterName = afterName;
        throw;
    }
    m_data[m_size++] = '"';
    VANRIK_AFTER_VALUE()
}

void JsonWriter::writeString(const NText& value)
{
    if (value)
        writeString(QStringView(*value));
    else
        writeNull();
}

void JsonWriter::putQuotedAscii(std::string_view s)
{
    reserve(s.size() + 2);
    m_data[m_size++] = '"';
    std::memcpy(m_data.get() + m_size, s.data(), s.size());
    m_size += s.size();
    m_data[m_size++] = '"';
}

void JsonWriter::writeGuid(const Guid& value)
{
    // The "D" form straight from the bytes: the first three groups are stored little-endian.
    static constexpr int kTextOrder[16] = {3, 2, 1, 0, 5, 4, 7, 6, 8, 9, 10, 11, 12, 13, 14, 15};
    static constexpr char kHexLower[] = "0123456789abcdef";
    beforeValue();
    reserve(38);
    char* o = m_data.get() + m_size;
    *o++ = '"';
    const auto& b = value.bytes();
    for (int i = 0; i < 16; ++i) {
        if (i == 4 || i == 6 || i == 8 || i == 10)
            *o++ = '-';
        const std::uint8_t x = b[std::size_t(kTextOrder[i])];
        *o++ = kHexLower[x >> 4];
        *o++ = kHexLower[x & 0xF];
    }
    *o++ = '"';
    m_size += 38;
    VANRIK_AFTER_VALUE()
}

void JsonWriter::writeDateTime(const DateTime& value)
{
    beforeValue();
    putQuotedAscii(DotNetFormat::formatIsoDateTime(value).toStdString());
    VANRIK_AFTER_VALUE()
}

void JsonWriter::writeDateTimeOffset(const DateTimeOffset& value)
{
    beforeValue();
    putQuotedAscii(DotNetFormat::formatIsoDateTimeOffset(value).toStdString());
    VANRIK_AFTER_VALUE()
}

void JsonWriter::writeBase64(const QByteArray& bytes)
{
    beforeValue();
    const QByteArray b64 = bytes.toBase64();
    putQuotedAscii(std::string_view(b64.constData(), std::size_t(b64.size())));
    VANRIK_AFTER_VALUE()
}

void JsonWriter::writeElement(const JsonElement& element)
{
    switch (element.kind()) {
    case JsonKind::Null:
        writeNull();
        return;
    case JsonKind::Bool:
        writeBool(element.getBool());
        return;
    case JsonKind::Number: {
        // Written back as it was read.
        beforeValue();
        put(element.rawNumber());
        VANRIK_AFTER_VALUE()
        return;
    }
    case JsonKind::String:
        writeString(element.getString());
        return;
    case JsonKind::Array:
        writeStartArray();
        for (const JsonElement& item : element.items())
            writeElement(item);
        writeEndArray();
        return;
    case JsonKind::Object:
        writeStartObject();
        for (const JsonElement::Member& m : element.members()) {
            writePropertyName(m.name());
            writeElement(m.value());
        }
        writeEndObject();
        return;
    }
}

#undef VANRIK_AFTER_VALUE

} // namespace vanrik
