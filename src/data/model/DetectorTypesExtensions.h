#pragma once

#include "data/model/DetectorType.h"

#include <QList>
#include <QMap>
#include <QString>

namespace vanrik {

// Display texts of detector types. The tables are filled on first use with the texts of the
// user-interface language of that moment and keep them.
class DetectorTypesExtensions
{
public:
    // AM, Anlage, BMA, GA, NAM, RAS: alphabetical by member name.
    static QList<DetectorType> GetAllDetectorTypes();
    static const QMap<DetectorType, QString>& Labels();
    static const QMap<DetectorType, QString>& Descriptions();
    // "AM", "NAM", "RAS", "BMA", "GA", "AUT" whatever the language.
    static const QMap<DetectorType, QString>& ShortLabels();
};

} // namespace vanrik
