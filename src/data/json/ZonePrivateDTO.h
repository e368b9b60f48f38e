#pragma once

#include "data/json/ZoneDTO.h"

#include <QtGlobal>
#include <optional>

namespace vanrik {

// A zone in the private export: its id and natural-sort key, written before the public keys.
struct ZonePrivateDTO : ZoneDTO
{
    std::optional<qint64> ZoneId;
    NText OrderableName;

    ZonePrivateDTO() = default;
    explicit ZonePrivateDTO(const Zone& zone);

    // The public members, then the id and the natural-sort key of the name.
    static ZonePrivateDTO FromValues(std::optional<qint64> zoneId, const NText& name, const VanrikColor& color,
                                     const QStringList& floorShortNames, const NText& description,
                                     const NText& additionalDescription);
};

} // namespace vanrik
