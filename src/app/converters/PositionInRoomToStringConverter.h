#pragma once

#include "app/converters/EnumLabelConverter.h"
#include "data/model/PositionInRoomExtensions.h"

namespace vanrik {

// A position's short label.
using PositionInRoomToStringConverter = EnumLabelConverter<PositionInRoom, &PositionInRoomExtensions::ShortLabels>;

} // namespace vanrik
