#pragma once

#include "utility/NText.h"
#include "utility/ViewModelBase.h"

#include <memory>

namespace vanrik {

class Zone;

// One row of the zone table.
class ListZoneVM : public ViewModelBase
{
public:
    explicit ListZoneVM(std::shared_ptr<Zone> zone);

    const std::shared_ptr<Zone>& GetZone() const noexcept { return m_zone; }
    // The short names of the zone's floors, highest sort index first, joined with ", "; none without areas.
    NText FloorDescription() const;

private:
    std::shared_ptr<Zone> m_zone;
};

} // namespace vanrik
