#pragma once

#include "app/services/ServiceCollection.h"

namespace vanrik {

// The view models and pages of the gallery window, the element-type editor and the favourites list.
class GalleryServices
{
public:
    static void Register(ServiceCollection& services);
};

} // namespace vanrik
