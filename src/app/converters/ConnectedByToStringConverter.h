#pragma once

#include "app/converters/EnumLabelConverter.h"
#include "data/model/ConnectionTypeExtensions.h"

namespace vanrik {

// A connection type's label.
using ConnectedByToStringConverter = EnumLabelConverter<ConnectionType, &ConnectionTypeExtensions::Labels>;

} // namespace vanrik
