#pragma once

#include <QString>
#include <compare>
#include <optional>

namespace vanrik {

// A version of 2 to 4 non-negative parts; absent build and revision are -1 and sort first.
class Version
{
public:
    constexpr Version() noexcept = default;
    Version(int major, int minor, int build = -1, int revision = -1);

    // Fails with FormatError (or ArgumentError for fewer than two or more than four parts).
    static Version parse(const QString& text);
    static std::optional<Version> tryParse(const QString& text) noexcept;

    int major() const noexcept { return m_major; }
    int minor() const noexcept { return m_minor; }
    int build() const noexcept { return m_build; }
    int revision() const noexcept { return m_revision; }

    QString toString() const;
    // The first fieldCount parts (1..4); fails when a requested part is absent.
    QString toString(int fieldCount) const;

    friend bool operator==(const Version&, const Version&) noexcept = default;
    friend std::strong_ordering operator<=>(const Version&, const Version&) noexcept = default;

private:
    int m_major = 0;
    int m_minor = 0;
    int m_build = -1;
    int m_revision = -1;
};

} // namespace vanrik
