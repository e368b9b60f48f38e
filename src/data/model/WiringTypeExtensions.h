#pragma once

#include "data/model/WiringType.h"

#include <QList>
#include <QMap>
#include <QString>
#include <QStringList>

namespace vanrik {

// Display texts of wiring types; NotSpecified maps to the empty text. The tables are filled on first use
// with the texts of the user-interface language of that moment and keep them.
class WiringTypeExtensions
{
public:
    static QList<WiringType> GetAllWiringTypes();
    static const QMap<WiringType, QString>& Labels();
    static const QMap<WiringType, QString>& ShortLabels();
    static const QMap<WiringType, QString>& Descriptions();
    // Canonical German short text to its accepted alternative spellings (element list import).
    static const QMap<QString, QStringList>& ValueAliases();
};

} // namespace vanrik
