#include "data/json/VanrikImageContract.h"

namespace vanrik {

void VanrikImageContract::write(JsonWriter& writer, const VanrikImagePtr& value)
{
    if (!value) {
        writer.writeNull();
        return;
    }
    static const JsonKey kRawData(u"RawData");
    writer.writeStartObject();
    writer.writePropertyName(kRawData);
    writer.writeBase64(value->RawData());
    writer.writeEndObject();
}

VanrikImagePtr VanrikImageContract::read(const JsonElement& element)
{
    if (element.isNull())
        return nullptr;
    if (element.kind() != JsonKind::Object)
        element.failConvert(u"VanrikImage");
    VanrikImagePtr image;
    for (const auto& m : element.membersOf(u"VanrikImage")) {
        if (m.is(u"RawData")) {
            QByteArray bytes = m.nonNull(u"VanrikImage").getBase64();
            if (bytes.isNull())
                bytes = QByteArray("", 0);  // "" is an image of zero bytes, not a missing array
            image = std::make_shared<const VanrikImage>(std::move(bytes));
        }
    }
    return image;
}

} // namespace vanrik
