#pragma once

#include <QtGlobal>
#include <optional>

namespace vanrik {

// Navigation parameter. ListTab: 0 sensors, 1 actuators, 2 favourites, 3 zones.
struct ElementListPageParameter
{
    bool ReadOnly = false;
    std::optional<qint32> ListTab;
};

} // namespace vanrik
