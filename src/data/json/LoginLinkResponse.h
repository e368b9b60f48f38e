#pragma once

#include "utility/NText.h"

namespace vanrik {

// Reply to the request for a one-time website login link.
struct LoginLinkResponse
{
    bool Success = false;
    // The one-time login address (http or https only).
    NText Link;

    friend bool operator==(const LoginLinkResponse&, const LoginLinkResponse&) = default;
};

} // namespace vanrik
