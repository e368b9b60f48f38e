#include "app/converters/InverseDimensionEqualityToBooleanConverter.h"

#include "app/converters/ConverterValues.h"

#include <QLocale>
#include <QStringList>

namespace vanrik {

namespace {
std::optional<float> parse(const QString& text)
{
    bool ok = false;
    const float value = QLocale().toFloat(text.trimmed(), &ok);
    return ok ? std::optional<float>(value) : std::nullopt;
}
} // namespace

QVariant InverseDimensionEqualityToBooleanConverter::Convert(const QVariant& value, QMetaType,
                                                             const QVariant& parameter) const
{
    const auto state = ConverterValues::As<DimensionState>(value);
    if (!state || !state->ResizeAllowed || !state->CurrentSize)
        return false;
    if (parameter.metaType() != QMetaType::fromType<QString>())
        return false;
    const QStringList parts = parameter.toString().split(u',');
    if (parts.size() != 2)
        return false;
    const auto width = parse(parts[0]);
    const auto height = parse(parts[1]);
    if (!width || !height)
        return false;
    const QVector2D size = *state->CurrentSize;
    if (state->AspectRatioLocked)
        return *height != size.y();
    return !(*width == size.x() && *height == size.y());
}

QVariant InverseDimensionEqualityToBooleanConverter::ConvertBack(const QVariant&, QMetaType, const QVariant&) const
{
    ConverterValues::NotImplemented();
}

} // namespace vanrik
