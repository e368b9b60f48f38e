#pragma once

#include <QList>
#include <QString>
#include <QVector2D>

namespace vanrik {

// Stored text of points: "(X;Y)" with the shortest round-trip text of each float; a list is each point followed
// by "%", the last one included ("(1;2)%(3.5;4)%"); an empty list is "".
class DatabaseSerialization
{
public:
    static QString Dbformat(const QVector2D& point);
    static QString Dbformat(const QList<QVector2D>& points);
};

} // namespace vanrik
