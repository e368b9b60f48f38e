#include "data/json/JsonCollections.h"

#include "data/json/JsonTextEnum.h"

namespace vanrik {

void JsonCollections::writeListString(JsonWriter& w, const std::vector<NText>& items)
{
    writeArray(w, items, [](JsonWriter& w, const NText& t) { w.writeString(t); });
}

std::vector<NText> JsonCollections::readListString(const JsonElement& e)
{
    return readArray<NText>(e, [](const JsonElement& x) { return x.getNText(); });
}

void JsonCollections::writeListGuid(JsonWriter& w, const std::vector<Guid>& items)
{
    writeArray(w, items, [](JsonWriter& w, const Guid& g) { w.writeGuid(g); });
}

std::vector<Guid> JsonCollections::readListGuid(const JsonElement& e)
{
    return readArray<Guid>(e, [](const JsonElement& x) { return x.getGuid(); });
}

void JsonCollections::writeListInt64(JsonWriter& w, const std::vector<std::int64_t>& items)
{
    writeArray(w, items, [](JsonWriter& w, std::int64_t v) { w.writeNumber(v); });
}

std::vector<std::int64_t> JsonCollections::readListInt64(const JsonElement& e)
{
    return readArray<std::int64_t>(e, [](const JsonElement& x) { return x.getInt64(); });
}

void JsonCollections::writeListNullableInt64(JsonWriter& w, const std::vector<std::optional<std::int64_t>>& items)
{
    writeArray(w, items, [](JsonWriter& w, const std::optional<std::int64_t>& v) { w.writeOptional(v); });
}

std::vector<std::optional<std::int64_t>> JsonCollections::readListNullableInt64(const JsonElement& e)
{
    return readArray<std::optional<std::int64_t>>(
        e, [](const JsonElement& x) { return x.getNullable([](const JsonElement& y) { return y.getInt64(); }); });
}

std::optional<Guid> JsonCollections::parseGuidKey(QStringView text)
{
    if (text.size() != 36)
        return std::nullopt;
    for (qsizetype i = 0; i < 36; ++i) {
        const char16_t c = text[i].unicode();
        const bool ok = (i == 8 || i == 13 || i == 18 || i == 23)
            ? c == u'-'
            : ((c >= u'0' && c <= u'9') || (c >= u'a' && c <= u'f') || (c >= u'A' && c <= u'F'));
        if (!ok)
            return std::nullopt;
    }
    return Guid::tryParse(text.toString());
}

void JsonCollections::writeDictionaryExportTypeListString(JsonWriter& w, const ExportTypeLists& entries)
{
    writeDictionary(w, entries, [](ExportType t) { return JsonTextEnum::nameOf(t, kExportTypeNames); },
                    [](JsonWriter& w, const std::optional<std::vector<NText>>& list) {
                        if (list)
                            writeListString(w, *list);
                        else
                            w.writeNull();
                    });
}

JsonCollections::ExportTypeLists JsonCollections::readDictionaryExportTypeListString(const JsonElement& e)
{
    return readDictionary<ExportType, std::optional<std::vector<NText>>>(
        e, u"ExportType", [](const QString& k) { return JsonTextEnum::parse(k, kExportTypeNames); },
        [](const JsonElement& x) { return x.getNullable(readListString); });
}

} // namespace vanrik
