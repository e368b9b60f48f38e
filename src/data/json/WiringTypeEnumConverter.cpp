#include "data/json/WiringTypeEnumConverter.h"

#include "data/model/EnumExtensions.h"
#include "utility/Errors.h"

namespace vanrik {

void WiringTypeEnumConverter::write(JsonWriter& writer, WiringType value)
{
    writer.writeString(EnumExtensions::GetStringValue(value));
}

WiringType WiringTypeEnumConverter::read(const JsonElement& element)
{
    if (element.isNull())
        throw ArgumentNullError(QStringLiteral("reader"));
    return EnumExtensions::WiringTypeFromString(element.getString());
}

} // namespace vanrik
