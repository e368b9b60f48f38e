#pragma once

#include <memory>
#include <vector>

namespace vanrik {

class ConnectionVM;
class PlanElementTypeVM;

// One element-type group of the connection list: its header state and its rows in display order.
struct PotentialConnectionsGroup
{
    std::shared_ptr<PlanElementTypeVM> Key;
    std::vector<std::shared_ptr<ConnectionVM>> Rows;
};

} // namespace vanrik
