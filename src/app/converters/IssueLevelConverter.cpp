#include "app/converters/IssueLevelConverter.h"

#include "app/converters/ConverterValues.h"
#include "data/checker/IssueLevel.h"

#include <QBrush>

namespace vanrik {

QVariant IssueLevelConverter::Convert(const QVariant& value, QMetaType, const QVariant&) const
{
    const auto level = ConverterValues::As<IssueLevel>(value);
    if (!level)
        return QVariant();
    switch (int(*level)) {
    case 0: return QBrush(QColor(65, 105, 225));
    case 1: return QBrush(QColor(255, 215, 0));
    case 2: return QBrush(QColor(139, 0, 0));
    default: throw InvalidOperationError(QStringLiteral("Switch should be complete"));
    }
}

QVariant IssueLevelConverter::ConvertBack(const QVariant&, QMetaType, const QVariant&) const
{
    throw InvalidOperationError(QStringLiteral("Operation is not valid due to the current state of the object."));
}

} // namespace vanrik
