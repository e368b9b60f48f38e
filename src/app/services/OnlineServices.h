#pragma once

#include "app/services/ServiceCollection.h"

namespace vanrik {

// What talks to the maker's online services: sign-in and its token refreshes, HTTP with the proxy settings, the
// attribution of links; and the logger of the navigation failure report.
class OnlineServices
{
public:
    static void Register(ServiceCollection& services);
};

} // namespace vanrik
