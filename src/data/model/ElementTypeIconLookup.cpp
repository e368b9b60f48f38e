#include "data/model/ElementTypeIconLookup.h"

namespace vanrik {

bool ElementTypeIconLookup::HasIcon(const PlanElementType& type, const QString& imagesFolder)
{
    if (type.Icon() && !type.Icon()->RawData().isEmpty())
        return true;
    return ImageResourceLocator::Exists(type.IconPath(), imagesFolder);
}

} // namespace vanrik
