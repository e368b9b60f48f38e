#include "app/converters/ZoneListNameConcatConverter.h"

#include "app/converters/ConverterValues.h"
#include "data/model/Zone.h"

#include <QStringList>

namespace vanrik {

namespace {
template <typename List>
QString names(const List& zones)
{
    QStringList parts;
    for (const auto& zone : zones)
        parts.append(zone ? zone->Name() : QString());
    return parts.join(QStringLiteral(", "));
}
} // namespace

QVariant ZoneListNameConcatConverter::Convert(const QVariant& value, QMetaType, const QVariant&) const
{
    if (!value.isValid())
        return QString();
    if (const auto list = ConverterValues::As<QList<std::shared_ptr<Zone>>>(value))
        return names(*list);
    if (const auto vector = ConverterValues::As<std::vector<std::shared_ptr<Zone>>>(value))
        return names(*vector);
    throw ArgumentError(QStringLiteral("Unknown value passed"));
}

QVariant ZoneListNameConcatConverter::ConvertBack(const QVariant&, QMetaType, const QVariant&) const
{
    ConverterValues::NotImplemented();
}

} // namespace vanrik
