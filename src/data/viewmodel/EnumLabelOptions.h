#pragma once

#include "data/viewmodel/BindableKeyValuePair.h"

#include <QList>

namespace vanrik {

// The option lists of the enum pickers of the element windows. Each list is built on its first use in the
// user-interface language of that moment and the same object is handed out from then on.
class EnumLabelOptions
{
public:
    static const QList<BindableKeyValuePair>& DetectorTypes();
    static const QList<BindableKeyValuePair>& ShortDetectorTypes();
    // Both start with the empty label of InRoom.
    static const QList<BindableKeyValuePair>& PositionsInRoom();
    static const QList<BindableKeyValuePair>& ShortPositionsInRoom();
    // Both start with the empty label of NotSpecified.
    static const QList<BindableKeyValuePair>& WiringTypes();
    static const QList<BindableKeyValuePair>& ShortWiringTypes();
    // Control panel, building automation, coupler (0, 2, 1).
    static const QList<BindableKeyValuePair>& ConnectionTypes();
};

} // namespace vanrik
