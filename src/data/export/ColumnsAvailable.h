#pragma once

#include <QString>
#include <cstdint>
#include <optional>
#include <string_view>
#include <utility>

namespace vanrik {

// The columns of the list exports that the user can hide; the preview page names them by the member names.
enum class ColumnsAvailable : std::int32_t {
    Name = 0,
    Geschoss = 1,
    Auslösebereich = 2,
    Typbezeichnung = 3,
    Alarmzustand = 4,
    Übertragungsweg = 5,
    Location = 6,
    SpecialVerificationProperties = 7,
    Melderart = 8,
    Aufschaltung = 9,
    Aufschaltungsdetails = 10,
    Anlage = 11,
    Markiert = 12,
    AlarmzustandAbbreviation = 13,
    Farbe = 14,
    Beschreibung = 15,
    ASP = 16,
    Steuergruppe = 17,
    Koppelpunkt = 18,
};

// The declared member names.
inline constexpr std::pair<ColumnsAvailable, std::u16string_view> kColumnsAvailableNames[] = {
    {ColumnsAvailable::Name, u"Name"},
    {ColumnsAvailable::Geschoss, u"Geschoss"},
    {ColumnsAvailable::Auslösebereich, u"Auslösebereich"},
    {ColumnsAvailable::Typbezeichnung, u"Typbezeichnung"},
    {ColumnsAvailable::Alarmzustand, u"Alarmzustand"},
    {ColumnsAvailable::Übertragungsweg, u"Übertragungsweg"},
    {ColumnsAvailable::Location, u"Location"},
    {ColumnsAvailable::SpecialVerificationProperties, u"SpecialVerificationProperties"},
    {ColumnsAvailable::Melderart, u"Melderart"},
    {ColumnsAvailable::Aufschaltung, u"Aufschaltung"},
    {ColumnsAvailable::Aufschaltungsdetails, u"Aufschaltungsdetails"},
    {ColumnsAvailable::Anlage, u"Anlage"},
    {ColumnsAvailable::Markiert, u"Markiert"},
    {ColumnsAvailable::AlarmzustandAbbreviation, u"AlarmzustandAbbreviation"},
    {ColumnsAvailable::Farbe, u"Farbe"},
    {ColumnsAvailable::Beschreibung, u"Beschreibung"},
    {ColumnsAvailable::ASP, u"ASP"},
    {ColumnsAvailable::Steuergruppe, u"Steuergruppe"},
    {ColumnsAvailable::Koppelpunkt, u"Koppelpunkt"},
};

inline QString ToString(ColumnsAvailable value)
{
    for (const auto& [member, name] : kColumnsAvailableNames)
        if (member == value)
            return QString::fromUtf16(name.data(), qsizetype(name.size()));
    return QString::number(int(value));
}

// The member of that name (exact spelling); none for another text.
inline std::optional<ColumnsAvailable> ParseColumnsAvailable(const QString& name)
{
    for (const auto& [member, n] : kColumnsAvailableNames)
        if (name == QStringView(n.data(), qsizetype(n.size())))
            return member;
    return std::nullopt;
}

} // namespace vanrik
