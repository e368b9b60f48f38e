#pragma once

#include "utility/Errors.h"

namespace vanrik {

// A request that got no answer (no connection, proxy refused, name not resolved, untrusted certificate, a body
// that broke off and the like).
VANRIK_DECLARE_ERROR(HttpRequestError, VanrikError)
// No complete answer within the client's time-out.
VANRIK_DECLARE_ERROR(HttpRequestTimeoutError, HttpRequestError)

} // namespace vanrik
