#include "data/model/PositionInRoomExtensions.h"

#include "data/strings/Resources.h"

namespace vanrik {

namespace {

struct Member
{
    PositionInRoom value;
    const char16_t* name;
};

constexpr Member kMembers[] = {
    {PositionInRoom::InRoom, u"InRoom"},
    {PositionInRoom::Subceiling, u"Subceiling"},
    {PositionInRoom::RaisedFloor, u"RaisedFloor"},
    {PositionInRoom::InMachine, u"InMachine"},
    {PositionInRoom::InCupboard, u"InCupboard"},
    {PositionInRoom::InWall, u"InWall"},
    {PositionInRoom::InVentilation, u"InVentilation"},
};

QMap<PositionInRoom, QString> positionTexts(const QString& prefix)
{
    QMap<PositionInRoom, QString> map;
    for (const auto& m : kMembers) {
        map.insert(m.value, m.value == PositionInRoom::InRoom
                                ? QString()
                                : Resources::Text(prefix + QString::fromUtf16(m.name)));
    }
    return map;
}

} // namespace

QList<PositionInRoom> PositionInRoomExtensions::GetAllPositions()
{
    QList<PositionInRoom> all;
    for (const auto& m : kMembers)
        all.append(m.value);
    return all;
}

const QMap<PositionInRoom, QString>& PositionInRoomExtensions::Labels()
{
    static const auto map = positionTexts(QStringLiteral("PositionInRoom_"));
    return map;
}

const QMap<PositionInRoom, QString>& PositionInRoomExtensions::ShortLabels()
{
    static const auto map = positionTexts(QStringLiteral("PositionInRoomShort_"));
    return map;
}

const QMap<QString, QStringList>& PositionInRoomExtensions::ValueAliases()
{
    static const QMap<QString, QStringList> map{
        {QString(), {}},
        {QStringLiteral(u"Zwischendecke"), {QStringLiteral(u"in der Zwischendecke")}},
        {QStringLiteral(u"Doppelboden"), {QStringLiteral(u"im Doppelboden")}},
        {QStringLiteral(u"Anlage"), {QStringLiteral(u"in Anlage/Maschine"), QStringLiteral(u"Maschine")}},
        {QStringLiteral(u"Schrank"), {QStringLiteral(u"im Schrank")}},
        {QStringLiteral(u"Wand"),
         {QStringLiteral(u"in Hohlwand / Vorwand"), QStringLiteral(u"Hohlwand"), QStringLiteral(u"Vorwand")}},
        {QStringLiteral(u"Lüftung"), {QStringLiteral(u"in Lüftung")}},
    };
    return map;
}

QString PositionInRoomExtensions::MemberName(PositionInRoom value)
{
    for (const auto& m : kMembers) {
        if (m.value == value)
            return QString::fromUtf16(m.name);
    }
    return QString::number(int(value));
}

std::optional<PositionInRoom> PositionInRoomExtensions::FromMemberName(const NText& text)
{
    if (!text)
        return std::nullopt;
    for (const auto& m : kMembers) {
        if (*text == QStringView(m.name))
            return m.value;
    }
    return std::nullopt;
}

} // namespace vanrik
