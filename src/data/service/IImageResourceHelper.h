#pragma once

#include "data/model/VanrikImage.h"
#include "utility/NText.h"

#include <QCoroTask>

namespace vanrik {

// The program's own pictures by name, for code that takes its services from the container.
class IImageResourceHelper
{
public:
    virtual ~IImageResourceHelper() = default;
    // The named picture's bytes as stored; null for a blank or unsafe name and for a missing file.
    virtual QCoro::Task<VanrikImagePtr> GetImageFromResource(NText name) = 0;
};

} // namespace vanrik
