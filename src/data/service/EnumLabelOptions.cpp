#include "data/service/EnumLabelOptions.h"

#include "data/model/ConnectionType.h"
#include "data/model/ConnectionTypeExtensions.h"
#include "data/model/DetectorTypesExtensions.h"
#include "data/model/PositionInRoomExtensions.h"
#include "data/model/WiringTypeExtensions.h"

namespace vanrik {

const QList<BindableKeyValuePair>& EnumLabelOptions::DetectorTypes()
{
    static const auto list = BindableKeyValuePair::FromLabels(DetectorTypesExtensions::Labels());
    return list;
}

const QList<BindableKeyValuePair>& EnumLabelOptions::ShortDetectorTypes()
{
    static const auto list = BindableKeyValuePair::FromLabels(DetectorTypesExtensions::ShortLabels());
    return list;
}

const QList<BindableKeyValuePair>& EnumLabelOptions::PositionsInRoom()
{
    static const auto list = BindableKeyValuePair::FromLabels(PositionInRoomExtensions::Labels());
    return list;
}

const QList<BindableKeyValuePair>& EnumLabelOptions::ShortPositionsInRoom()
{
    static const auto list = BindableKeyValuePair::FromLabels(PositionInRoomExtensions::ShortLabels());
    return list;
}

const QList<BindableKeyValuePair>& EnumLabelOptions::WiringTypes()
{
    static const auto list = BindableKeyValuePair::FromLabels(WiringTypeExtensions::Labels());
    return list;
}

const QList<BindableKeyValuePair>& EnumLabelOptions::ShortWiringTypes()
{
    static const auto list = BindableKeyValuePair::FromLabels(WiringTypeExtensions::ShortLabels());
    return list;
}

const QList<BindableKeyValuePair>& EnumLabelOptions::ConnectionTypes()
{
    static const auto list = BindableKeyValuePair::FromLabels(
        ConnectionTypeExtensions::Labels(), {ConnectionType::DIRECT, ConnectionType::GA, ConnectionType::KOPPLER});
    return list;
}

} // namespace vanrik
