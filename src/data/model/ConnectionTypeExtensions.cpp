#include "data/model/ConnectionTypeExtensions.h"

#include "data/strings/Resources.h"

namespace vanrik {

const QMap<ConnectionType, QString>& ConnectionTypeExtensions::Labels()
{
    static const QMap<ConnectionType, QString> map{
        {ConnectionType::DIRECT, Resources::Text(u"ConnectionType_Direct")},
        {ConnectionType::KOPPLER, Resources::Text(u"ConnectionType_Koppler")},
        {ConnectionType::GA, Resources::Text(u"ConnectionType_GA")},
    };
    return map;
}

const QMap<QString, QStringList>& ConnectionTypeExtensions::ValueAliases()
{
    static const QMap<QString, QStringList> map{
        {Labels().value(ConnectionType::DIRECT),
         {QStringLiteral("Direkt"), QStringLiteral("Direct"), QStringLiteral("BMZ")}},
        {Labels().value(ConnectionType::GA), {}},
        {Labels().value(ConnectionType::KOPPLER), {}},
    };
    return map;
}

} // namespace vanrik
