#include "data/json/FloorDTO.h"

#include "data/model/Floor.h"

namespace vanrik {

FloorDTO::FloorDTO(const Floor& floor) : FloorId(floor.Id()), SortIndex(floor.SortIndex())
{
    // The display short name: the drawer's display text for the drawer.
    const QString shortName = floor.ShortName();
    if (!shortName.isNull())
        ShortName = shortName;
}

} // namespace vanrik
