#pragma once

#include "data/model/ConnectionType.h"

#include <QMap>
#include <QString>
#include <QStringList>

namespace vanrik {

// Display texts of connection types, filled on first use in the user-interface language of that moment.
class ConnectionTypeExtensions
{
public:
    static const QMap<ConnectionType, QString>& Labels();
    // Label to accepted alternative spellings: the control-panel label also stands for "Direkt", "Direct", "BMZ".
    static const QMap<QString, QStringList>& ValueAliases();
};

} // namespace vanrik
