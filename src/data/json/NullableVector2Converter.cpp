#include "data/json/NullableVector2Converter.h"

#include "utility/DotNetFormat.h"
#include "utility/Errors.h"

namespace vanrik {

void NullableVector2Converter::write(JsonWriter& writer, const std::optional<QVector2D>& value)
{
    if (!value) {
        writer.writeNull();
        return;
    }
    // formatSingle writes NaN and the infinities as text, which this form allows.
    writer.writeString(DotNetFormat::formatSingle(value->x()) + u';' + DotNetFormat::formatSingle(value->y()));
}

std::optional<QVector2D> NullableVector2Converter::read(const JsonElement& element)
{
    if (element.kind() != JsonKind::String)
        return std::nullopt;
    const QString text = element.getString();
    if (text.isEmpty())
        return std::nullopt;
    const auto parts = QStringView(text).split(u';');
    if (parts.size() != 2)
        return std::nullopt;
    float xy[2];
    for (int i = 0; i < 2; ++i) {
        const auto v = DotNetFormat::tryParseSingle(parts[i], DotNetFormat::FloatWithThousands);
        if (!v)
            throw FormatError(QStringLiteral("The input string '%1' was not in a correct format. Path: %2.")
                                  .arg(parts[i].toString(), element.path()));
        xy[i] = *v;
    }
    return QVector2D(xy[0], xy[1]);
}

} // namespace vanrik
