#pragma once

#include "utility/NText.h"

#include <QtGlobal>
#include <cstdint>
#include <optional>

namespace vanrik {

class Floor;

// A floor in the private JSON export.
struct FloorDTO
{
    // Null while the floor has not been stored.
    std::optional<qint64> FloorId;
    // The display short name (the drawer's display text for the drawer).
    NText ShortName;
    std::int32_t SortIndex = 0;

    FloorDTO() = default;
    FloorDTO(std::optional<qint64> floorId, NText shortName, std::int32_t sortIndex)
        : FloorId(floorId), ShortName(std::move(shortName)), SortIndex(sortIndex) {}
    explicit FloorDTO(const Floor& floor);
};

} // namespace vanrik
