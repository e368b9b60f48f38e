#include "app/converters/EnumConverter.h"

#include "app/converters/ConverterValues.h"
#include "data/model/WiringType.h"

namespace vanrik {

namespace {
const QString kMarks[] = {QString(), QStringLiteral("ÜW1"), QStringLiteral("ÜW2"), QStringLiteral("ÜW3")};
}

QVariant EnumConverter::Convert(const QVariant& value, QMetaType, const QVariant&) const
{
    const auto type = ConverterValues::As<WiringType>(value);
    if (!type)
        throw InvalidOperationError(QStringLiteral("The value must be a WiringType"));
    const int index = int(*type);
    return index >= 0 && index <= 3 ? kMarks[index] : QString();
}

QVariant EnumConverter::ConvertBack(const QVariant& value, QMetaType, const QVariant&) const
{
    const QString text = value.metaType() == QMetaType::fromType<QString>() ? value.toString() : QString();
    for (int i = 1; i <= 3; ++i)
        if (text == kMarks[i])
            return QVariant::fromValue(WiringType(i));
    return QVariant::fromValue(WiringType::NotSpecified);
}

} // namespace vanrik
