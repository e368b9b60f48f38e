#include "data/database/SerializationHelper.h"

#include "utility/DotNetFormat.h"
#include "utility/Errors.h"

namespace vanrik {

namespace {

float parseCoordinate(QStringView part)
{
    const auto v = DotNetFormat::tryParseSingle(part, DotNetFormat::FloatWithThousands);
    if (!v)
        throw FormatError(QStringLiteral("The input string '%1' was not in a correct format.").arg(part.toString()));
    return *v;
}

QVector2D pointOf(QStringView text)
{
    if (text.size() < 3)
        return QVector2D(0.0f, 0.0f);
    if (!text.startsWith(u'(') || !text.endsWith(u')'))
        throw ArgumentError(QStringLiteral("not a Point"));
    const QStringView inner = text.mid(1, text.size() - 2);
    const auto semicolon = inner.indexOf(u';');
    if (semicolon < 0)
        throw ArgumentOutOfRangeError(
            QStringLiteral("Length cannot be less than zero. (Parameter 'length')"));
    return QVector2D(parseCoordinate(inner.left(semicolon)), parseCoordinate(inner.mid(semicolon + 1)));
}

} // namespace

QVector2D SerializationHelper::DeserializePoint(const NText& text)
{
    if (!text)
        throw ArgumentNullError(QStringLiteral("p"));
    return pointOf(*text);
}

QList<QVector2D> SerializationHelper::DeserializePoints(const NText& text)
{
    if (!text)
        throw ArgumentNullError(QStringLiteral("p"));
    QList<QVector2D> points;
    for (const QStringView piece : QStringView(*text).split(u'%')) {
        if (piece.trimmed().isEmpty())
            continue;
        points.append(pointOf(piece));
    }
    return points;
}

VanrikColor SerializationHelper::DeserializeColor(const NText& text)
{
    // The model's parser has the same rules; stored six-digit colours get alpha 64.
    return VanrikColor::FromString(text, 64);
}

} // namespace vanrik
