#pragma once

#include "app/converters/EnumLabelConverter.h"
#include "data/model/DetectorTypesExtensions.h"

namespace vanrik {

// A detector type's abbreviation.
using DetectorTypeToStringConverter = EnumLabelConverter<DetectorType, &DetectorTypesExtensions::ShortLabels>;

} // namespace vanrik
