#include "data/model/ElementTypeIconLookup.h"

namespace vanrik {

bool ElementTypeIconLookup::HasIcon(const PlanElementType& type, const QString& imagesFolder)
{
    return type.Icon() || ImageResourceLocator::Exists(type.IconPath(), imagesFolder);
}

} // namespace vanrik
