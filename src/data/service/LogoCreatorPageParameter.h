#pragma once

#include "data/viewmodel/gallery/LogoCreatorVM.h"

#include <memory>

namespace vanrik {

// The navigation to the logo creator: one holder that the element-type page and the creator share.
struct LogoCreatorPageParameter
{
    std::shared_ptr<LogoCreatorVM> ViewModel;
};

} // namespace vanrik
