#pragma once

#include "data/model/VanrikColor.h"
#include "utility/NText.h"

#include <QList>
#include <QVector2D>

namespace vanrik {

// Reads the stored texts of points and colours. Malformed texts fail loudly; a missing text fails with
// ArgumentNullError("p").
class SerializationHelper
{
public:
    // Fewer than 3 characters: (0, 0). Not bracketed: ArgumentError "not a Point"; no ";":
    // ArgumentOutOfRangeError; a part that is no number: FormatError. "1,5" reads as 15 (group separator).
    static QVector2D DeserializePoint(const NText& text);
    // Pieces between "%" that are empty or white space are skipped.
    static QList<QVector2D> DeserializePoints(const NText& text);
    // "#RRGGBBAA", or "#RRGGBB" with alpha 64 (the stored colours' rule, unlike the model's parser default).
    static VanrikColor DeserializeColor(const NText& text);
};

} // namespace vanrik
