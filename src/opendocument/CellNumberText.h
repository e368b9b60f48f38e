#pragma once

#include <QChar>
#include <QString>

namespace vanrik::opendocument {

// The two texts of a number cell: the stored value and the shown paragraph.
class CellNumberText
{
public:
    CellNumberText() = delete;

    // office:value: "INF", "-INF", "NaN", else the shortest invariant text that reads back to the same number
    // ("1.5", "0.0001", "1E-05", "1E+15").
    static QString OfficeValue(double value);
    // The general number form in a culture with the given decimal point and minus sign ("1,5" in German).
    static QString Paragraph(double value, QChar decimalPoint, const QString& negativeSign);
};

} // namespace vanrik::opendocument
