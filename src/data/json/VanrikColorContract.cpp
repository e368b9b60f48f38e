#include "data/json/VanrikColorContract.h"

namespace vanrik {

namespace {

const JsonKey& keyA()
{
    static const JsonKey k(u"A");
    return k;
}
const JsonKey& keyR()
{
    static const JsonKey k(u"R");
    return k;
}
const JsonKey& keyG()
{
    static const JsonKey k(u"G");
    return k;
}
const JsonKey& keyB()
{
    static const JsonKey k(u"B");
    return k;
}

} // namespace

void VanrikColorContract::write(JsonWriter& writer, const VanrikColor& value)
{
    writer.writeStartObject();
    writer.writePropertyName(keyA());
    writer.writeNumber(value.A);
    writer.writePropertyName(keyR());
    writer.writeNumber(value.R);
    writer.writePropertyName(keyG());
    writer.writeNumber(value.G);
    writer.writePropertyName(keyB());
    writer.writeNumber(value.B);
    writer.writeEndObject();
}

void VanrikColorContract::writeNullable(JsonWriter& writer, const std::optional<VanrikColor>& value)
{
    if (value)
        write(writer, *value);
    else
        writer.writeNull();
}

VanrikColor VanrikColorContract::read(const JsonElement& element)
{
    if (element.kind() != JsonKind::Object)
        element.failConvert(u"VanrikColor");
    VanrikColor color;
    for (const auto& m : element.membersOf(u"VanrikColor")) {
        if (m.is(u"A"))
            color.A = m.value().getByte();
        else if (m.is(u"R"))
            color.R = m.value().getByte();
        else if (m.is(u"G"))
            color.G = m.value().getByte();
        else if (m.is(u"B"))
            color.B = m.value().getByte();
    }
    return color;
}

std::optional<VanrikColor> VanrikColorContract::readNullable(const JsonElement& element)
{
    if (element.isNull())
        return std::nullopt;
    return read(element);
}

} // namespace vanrik
