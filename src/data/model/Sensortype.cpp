#include "data/model/Sensortype.h"

#include "data/strings/Resources.h"

namespace vanrik {

QString Sensortype::Category() const
{
    return Resources::Text(Global() ? u"Sensortype_CategorySpecial" : u"Sensortype_CategoryNormal");
}

} // namespace vanrik
