#pragma once

#include "utility/NText.h"

#include <QCoroTask>

namespace vanrik {

// The signed-in account.
class ILoginService
{
public:
    virtual ~ILoginService() = default;
    // The e-mail address of the signed-in account; null when nobody ever signed in.
    virtual NText LoginMail() const = 0;
    // Signs the account out and forgets the stored sign-in; reports its own failures to the user.
    virtual QCoro::Task<void> Logout() = 0;
};

} // namespace vanrik
