#include "data/json/VanrikColorConverter.h"

#include "utility/Errors.h"

#include <QRegularExpression>

namespace vanrik {

void VanrikColorConverter::write(JsonWriter& writer, const VanrikColor& value)
{
    writer.writeString(QStringLiteral("#%1%2%3%4")
                           .arg(value.A, 2, 16, QLatin1Char('0'))
                           .arg(value.R, 2, 16, QLatin1Char('0'))
                           .arg(value.G, 2, 16, QLatin1Char('0'))
                           .arg(value.B, 2, 16, QLatin1Char('0'))
                           .toUpper());
}

VanrikColor VanrikColorConverter::read(const JsonElement& element)
{
    if (element.isNull())
        throw ArgumentNullError(QStringLiteral("reader"));
    const QString text = element.getString();
    if (text.size() != 9 && text.size() != 7)
        throw ArgumentError(QStringLiteral("Not a color String."));
    static const QRegularExpression re(
        QStringLiteral("#([0-9A-Fa-f]{2})([0-9A-Fa-f]{2})([0-9A-Fa-f]{2})([0-9A-Fa-f]{2})"));
    const auto m = re.match(text);
    if (!m.hasMatch())
        throw InvalidOperationError(QStringLiteral("not a color string"));
    auto byte = [&](int group) { return std::uint8_t(m.capturedView(group).toUInt(nullptr, 16)); };
    VanrikColor color;
    color.A = byte(1);
    color.R = byte(2);
    color.G = byte(3);
    color.B = byte(4);
    return color;
}

} // namespace vanrik
