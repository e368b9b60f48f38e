#include "opendocument/CellNumberText.h"

#include "utility/DotNetFormat.h"

#include <cmath>

namespace vanrik::opendocument {

QString CellNumberText::OfficeValue(double value)
{
    if (std::isnan(value))
        return QStringLiteral("NaN");
    if (std::isinf(value))
        return value < 0 ? QStringLiteral("-INF") : QStringLiteral("INF");
    return DotNetFormat::formatDoubleShortPlain(value);
}

QString CellNumberText::Paragraph(double value, QChar decimalPoint, const QString& negativeSign)
{
    if (std::isnan(value))
        return QStringLiteral("NaN");
    if (std::isinf(value))
        return value < 0 ? negativeSign + u'\u221E' : QStringLiteral("\u221E");
    char buf[DotNetFormat::kNumberBufferSize];
    const int n = DotNetFormat::formatDoubleShortPlain(value, buf);
    QString out;
    out.reserve(n + 1);
    for (int i = 0; i < n; ++i) {
        const char c = buf[i];
        // The exponent's sign stays as it is; only a leading minus is the culture's.
        if (c == '-' && i == 0)
            out.append(negativeSign);
        else if (c == '.')
            out.append(decimalPoint);
        else
            out.append(QLatin1Char(c));
    }
    return out;
}

} // namespace vanrik::opendocument
