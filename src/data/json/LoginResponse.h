#pragma once

#include "utility/DateTimeOffset.h"
#include "utility/NText.h"

#include <optional>

namespace vanrik {

// Reply of the e-mail login and of the token renewal. A null Token means the login failed.
struct LoginResponse
{
    NText Message;
    NText Token;
    std::optional<DateTimeOffset> Expiration;
};

} // namespace vanrik
