#pragma once

#include "app/services/ServiceCollection.h"

namespace vanrik {

// The comments views: the list model (one per comments list), their loggers and the comments window's page.
class CommentsServices
{
public:
    static void Register(ServiceCollection& services);
};

} // namespace vanrik
