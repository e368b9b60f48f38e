#include "data/database/DatabaseSerialization.h"

#include "utility/DotNetFormat.h"

namespace vanrik {

QString DatabaseSerialization::Dbformat(const QVector2D& point)
{
    return u'(' + DotNetFormat::formatSingle(point.x()) + u';' + DotNetFormat::formatSingle(point.y()) + u')';
}

QString DatabaseSerialization::Dbformat(const QList<QVector2D>& points)
{
    QString text;
    text.reserve(points.size() * 16);
    for (const auto& p : points) {
        text += Dbformat(p);
        text += u'%';
    }
    return text;
}

} // namespace vanrik
