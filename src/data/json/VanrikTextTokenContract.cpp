#include "data/json/VanrikTextTokenContract.h"

#include "data/json/JsonCollections.h"
#include "data/json/NullableVector2Converter.h"

namespace vanrik {

namespace {

struct TextTokenKeys
{
    JsonKey Id{u"id"};
    JsonKey DisplayText{u"displayText"};
    JsonKey FloorId{u"floorId"};
    JsonKey StorageCoordinate{u"storageCoordinate"};
    JsonKey Start{u"start"};
    JsonKey End{u"end"};
};

const TextTokenKeys& textTokenKeys()
{
    static const TextTokenKeys k;
    return k;
}

constexpr QStringView kTextTokenTypeName = u"VanrikTextToken";

std::optional<std::int32_t> readOptionalInt32(const JsonElement& e)
{
    return e.getNullable([](const JsonElement& x) { return x.getInt32(); });
}

} // namespace

void VanrikTextTokenContract::write(JsonWriter& w, const VanrikTextToken& v)
{
    const TextTokenKeys& k = textTokenKeys();
    w.writeStartObject();
    w.writePropertyName(k.Id);
    w.writeGuid(v.Id());
    w.writePropertyName(k.DisplayText);
    w.writeString(v.DisplayText());
    w.writePropertyName(k.FloorId);
    w.writeNumber(v.FloorId());
    w.writePropertyName(k.StorageCoordinate);
    NullableVector2Converter::write(w, v.StorageCoordinate());
    w.writePropertyName(k.Start);
    w.writeOptional(v.Start());
    w.writePropertyName(k.End);
    w.writeOptional(v.End());
    w.writeEndObject();
}

VanrikTextToken VanrikTextTokenContract::read(const JsonElement& element)
{
    if (element.kind() != JsonKind::Object)
        element.failConvert(kTextTokenTypeName);
    Guid id;
    NText displayText;
    qint64 floorId = 0;
    std::optional<QVector2D> storageCoordinate;
    std::optional<std::int32_t> start;
    std::optional<std::int32_t> end;
    bool seenId = false, seenDisplayText = false, seenFloorId = false;
    for (const auto& m : element.membersOf(kTextTokenTypeName)) {
        if (m.is(u"id")) {
            id = m.nonNullParameter(kTextTokenTypeName, u"id").getGuid();
            seenId = true;
        } else if (m.is(u"displayText")) {
            displayText = m.value().getNText();
            seenDisplayText = true;
        } else if (m.is(u"floorId")) {
            floorId = m.nonNullParameter(kTextTokenTypeName, u"floorId").getInt64();
            seenFloorId = true;
        } else if (m.is(u"storageCoordinate")) {
            storageCoordinate = NullableVector2Converter::read(m.value());
        } else if (m.is(u"start")) {
            start = readOptionalInt32(m.value());
        } else if (m.is(u"end")) {
            end = readOptionalInt32(m.value());
        }
    }
    element.requireKeys(kTextTokenTypeName,
                        {{u"id", seenId}, {u"displayText", seenDisplayText}, {u"floorId", seenFloorId}});
    return VanrikTextToken(id, std::move(displayText), floorId, start, end, storageCoordinate);
}

void VanrikTextTokenContract::writeList(JsonWriter& w, const std::optional<std::vector<VanrikTextToken>>& value)
{
    if (!value) {
        w.writeNull();
        return;
    }
    JsonCollections::writeArray(w, *value, [](JsonWriter& w, const VanrikTextToken& t) { write(w, t); });
}

std::optional<std::vector<VanrikTextToken>> VanrikTextTokenContract::readList(const JsonElement& element)
{
    return element.getNullable(
        [](const JsonElement& e) { return JsonCollections::readArray<VanrikTextToken>(e, &VanrikTextTokenContract::read); });
}

void VanrikTextTokenContract::writeDictionary(JsonWriter& w, const std::vector<std::pair<Guid, VanrikTextToken>>& value)
{
    JsonCollections::writeDictionaryGuid(w, value, [](JsonWriter& w, const VanrikTextToken& t) { write(w, t); });
}

std::vector<std::pair<Guid, VanrikTextToken>> VanrikTextTokenContract::readDictionary(const JsonElement& element)
{
    return JsonCollections::readDictionaryGuid<VanrikTextToken>(element, &VanrikTextTokenContract::read);
}

} // namespace vanrik
