#pragma once

#include "utility/Errors.h"

namespace vanrik {

// The failure a cancelled search, warm-up or inference ends with.
inline OperationCanceledError Canceled()
{
    return OperationCanceledError(QStringLiteral("The operation was canceled."));
}

} // namespace vanrik
