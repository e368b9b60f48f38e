#pragma once

#include "app/converters/EnumLabelConverter.h"
#include "data/model/WiringTypeExtensions.h"

namespace vanrik {

// A wiring type's label.
using WiringTypeToStringConverter = EnumLabelConverter<WiringType, &WiringTypeExtensions::Labels>;

} // namespace vanrik
