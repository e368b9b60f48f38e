#pragma once

#include "utility/Errors.h"

namespace vanrik {

// The file exists but may not be read.
VANRIK_DECLARE_ERROR(UnauthorizedAccessError, VanrikError)

} // namespace vanrik
