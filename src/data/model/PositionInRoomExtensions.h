#pragma once

#include "data/model/PositionInRoom.h"
#include "utility/NText.h"

#include <QList>
#include <QMap>
#include <QString>
#include <QStringList>
#include <optional>

namespace vanrik {

// Display texts of positions in a room, filled on first use in the user-interface language of that
// moment; InRoom maps to the empty text.
class PositionInRoomExtensions
{
public:
    static QList<PositionInRoom> GetAllPositions();
    static const QMap<PositionInRoom, QString>& Labels();
    static const QMap<PositionInRoom, QString>& ShortLabels();
    // German short text to the alternative spellings the element list import accepts.
    static const QMap<QString, QStringList>& ValueAliases();

    // The member name ("InRoom", "Subceiling", ...).
    static QString MemberName(PositionInRoom value);
    // Exact, case-sensitive member name; none for any other text.
    static std::optional<PositionInRoom> FromMemberName(const NText& text);
};

} // namespace vanrik
