#pragma once

#include "data/model/PlanElementType.h"
#include "utility/ImageResourceLocator.h"

namespace vanrik {

// Decides whether a type can be drawn with a pictogram of its own, or whether the views must fall
// back to a generated symbol: only a type with neither an own image nor a shipped picture under
// its icon path has none.
class ElementTypeIconLookup
{
public:
    static bool HasIcon(const PlanElementType& type,
                        const QString& imagesFolder = ImageResourceLocator::ImagesFolder());
};

} // namespace vanrik
