#include "data/json/DetectorTypeEnumConverter.h"

#include "data/model/EnumExtensions.h"
#include "utility/Errors.h"

namespace vanrik {

void DetectorTypeEnumConverter::write(JsonWriter& writer, DetectorType value)
{
    writer.writeString(EnumExtensions::GetStringValue(value));
}

DetectorType DetectorTypeEnumConverter::read(const JsonElement& element)
{
    if (element.isNull())
        throw ArgumentNullError(QStringLiteral("reader"));
    return EnumExtensions::DetectorTypeFromString(element.getString());
}

} // namespace vanrik
