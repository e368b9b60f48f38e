#pragma once

#include "data/service/BindableKeyValuePair.h"

#include <QList>

namespace vanrik {

// The option lists of the enum-valued element fields for pickers. Each list is built on its first use and then
// kept, so its labels keep the language of that first use.
class EnumLabelOptions
{
public:
    static const QList<BindableKeyValuePair>& DetectorTypes();
    static const QList<BindableKeyValuePair>& ShortDetectorTypes();
    static const QList<BindableKeyValuePair>& PositionsInRoom();
    static const QList<BindableKeyValuePair>& ShortPositionsInRoom();
    static const QList<BindableKeyValuePair>& WiringTypes();
    static const QList<BindableKeyValuePair>& ShortWiringTypes();
    // Control panel, building automation, coupler: the order planners pick them in, not the values' order.
    static const QList<BindableKeyValuePair>& ConnectionTypes();
};

} // namespace vanrik
