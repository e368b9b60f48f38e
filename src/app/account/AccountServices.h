#pragma once

#include "app/services/ServiceCollection.h"

namespace vanrik {

// The account's part of the registration list: the login, the website auto-login, the avatar and the sign-in page.
class AccountServices
{
public:
    static void Register(ServiceCollection& services);
};

} // namespace vanrik
