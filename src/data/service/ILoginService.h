#pragma once

#include "utility/NText.h"

namespace vanrik {

// The signed-in account.
class ILoginService
{
public:
    virtual ~ILoginService() = default;
    // The e-mail address of the signed-in account; null when nobody ever signed in.
    virtual NText LoginMail() const = 0;
};

} // namespace vanrik
