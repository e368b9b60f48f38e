#pragma once

#include "data/model/VanrikColor.h"
#include "utility/NText.h"

#include <QStringList>

namespace vanrik {

class Zone;

// A zone in the JSON export: its name as stored, colour texts ("#RRGGBBAA"), floors and descriptions.
struct ZoneDTO
{
    NText Name;
    // Written "Farbe".
    NText Color;
    // The colour laid over white, alpha always FF.
    NText ColorOpaque;
    // Written "Geschoss": the short names of the zone's floors joined by ", ".
    NText Floors;
    // Written "Beschreibung" and "Zusatzbeschreibung"; "" when the zone has none.
    NText Description;
    NText AdditionalDescription;

    ZoneDTO() = default;
    // Reads the zone once: name, colour, the short names of its floors, descriptions.
    explicit ZoneDTO(const Zone& zone);

    // The record of a zone from its values: name unchanged, colour as text and laid over white, the floors' short
    // names (in the zone's area order) joined, null descriptions as "".
    static ZoneDTO FromValues(const NText& name, const VanrikColor& color, const QStringList& floorShortNames,
                              const NText& description, const NText& additionalDescription);
};

} // namespace vanrik
