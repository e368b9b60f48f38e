#pragma once

#include "utility/NText.h"

namespace vanrik {

// The error object of the help site's REST API.
struct ProfileErrorResponseMessage
{
    NText Code;
    NText Message;
};

} // namespace vanrik
