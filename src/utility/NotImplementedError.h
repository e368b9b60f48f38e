#pragma once

#include "utility/Errors.h"

namespace vanrik {

// A case the code does not handle on purpose (an enumeration value without a meaning here).
VANRIK_DECLARE_ERROR(NotImplementedError, VanrikError)

} // namespace vanrik
