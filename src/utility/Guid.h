#pragma once

#include <QByteArray>
#include <QString>
#include <array>
#include <cstdint>
#include <functional>
#include <optional>

namespace vanrik {

// A GUID held as its 16 bytes in the .NET layout (first three groups little-endian).
// The text form is the lower-case "D" form of 36 characters.
class Guid
{
public:
    using Bytes = std::array<std::uint8_t, 16>;

    constexpr Guid() noexcept : m_bytes{} {}
    explicit constexpr Guid(const Bytes& bytes) noexcept : m_bytes(bytes) {}

    static Guid newGuid();
    static Guid empty() noexcept { return Guid(); }
    // Accepts the "D", "N", "B" and "P" forms in any case; fails with FormatError.
    static Guid parse(const QString& text);
    static std::optional<Guid> tryParse(const QString& text) noexcept;
    // 16 bytes in the .NET layout; fails with ArgumentError on another length.
    static Guid fromByteArray(const QByteArray& bytes);

    const Bytes& bytes() const noexcept { return m_bytes; }
    QByteArray toByteArray() const;
    QString toString() const;         // "D": xxxxxxxx-xxxx-xxxx-xxxx-xxxxxxxxxxxx
    QString toStringN() const;        // 32 digits, no hyphens
    bool isEmpty() const noexcept;

    friend bool operator==(const Guid& a, const Guid& b) noexcept { return a.m_bytes == b.m_bytes; }
    friend bool operator!=(const Guid& a, const Guid& b) noexcept { return !(a == b); }
    // The .NET order: by the first group as a number, then the second, the third, then the bytes.
    friend bool operator<(const Guid& a, const Guid& b) noexcept { return compare(a, b) < 0; }
    static int compare(const Guid& a, const Guid& b) noexcept;

private:
    Bytes m_bytes;
};

std::size_t qHash(const Guid& g, std::size_t seed = 0) noexcept;

} // namespace vanrik

template <>
struct std::hash<vanrik::Guid>
{
    std::size_t operator()(const vanrik::Guid& g) const noexcept { return vanrik::qHash(g); }
};
