#pragma once

#include "data/export/ExportType.h"
#include "data/json/JsonElement.h"
#include "data/json/JsonWriter.h"
#include "utility/Guid.h"
#include "utility/NText.h"

#include <QString>
#include <cstdint>
#include <map>
#include <optional>
#include <type_traits>
#include <utility>
#include <vector>

namespace vanrik {

// Collections are JSON arrays, dictionaries JSON objects keyed by the entries' keys.
//
// The generic forms serve every list kind (list, list and collection interfaces, sequences, observable and
// immutable lists): write the items in their order, read them into a new list in input order. An absent (null)
// collection is the caller's null: write it with writeNull(), read a nullable one with
// element.getNullable(...). Each item carries its own path ("$.Matrix[3]") into failures.
//     JsonCollections::writeArray(w, zones, [](JsonWriter& w, const auto& z) { writeZoneDTO(w, z); });
//     auto zones = JsonCollections::readArray<ZoneDTO>(e, readZoneDTO);
//
// Dictionaries are written in the order given (insertion order) and read into a list of entries in first-insertion
// order, a later duplicate key replacing the earlier value.
class JsonCollections
{
public:
    template <typename Range, typename WriteItem>
    static void writeArray(JsonWriter& w, const Range& items, WriteItem&& writeItem)
    {
        w.writeStartArray();
        for (const auto& item : items)
            writeItem(w, item);
        w.writeEndArray();
    }

    template <typename T, typename ReadItem>
    static std::vector<T> readArray(const JsonElement& e, ReadItem&& readItem)
    {
        const auto range = e.items();
        std::vector<T> out;
        out.reserve(std::size_t(range.size()));
        for (const JsonElement& item : range)
            out.push_back(readItem(item));
        return out;
    }

    // Kinds that are only ever written (read-only observable lists): reading fails with NotSupportedError.
    [[noreturn]] static void failReadOnly(const JsonElement& e, QStringView typeName) { e.failNotSupported(typeName); }

    template <typename Entries, typename KeyText, typename WriteValue>
    static void writeDictionary(JsonWriter& w, const Entries& entries, KeyText&& keyText, WriteValue&& writeValue)
    {
        w.writeStartObject();
        for (const auto& [key, value] : entries) {
            w.writePropertyName(keyText(key));
            writeValue(w, value);
        }
        w.writeEndObject();
    }

    // parseKey: key text -> std::optional<K>; nothing fails naming `keyTypeName`.
    template <typename K, typename V, typename ParseKey, typename ReadValue>
    static std::vector<std::pair<K, V>> readDictionary(const JsonElement& e, QStringView keyTypeName, ParseKey&& parseKey,
                                                       ReadValue&& readValue)
    {
        std::vector<std::pair<K, V>> out;
        std::map<K, std::size_t> at;
        for (const auto& m : e.membersOf(u"Dictionary")) {
            const QString name = m.name();
            const std::optional<K> key = parseKey(name);
            if (!key)
                m.value().fail(QStringLiteral("The JSON property name '%1' could not be converted to %2.").arg(name, keyTypeName));
            V value = readValue(m.value());
            const auto [it, inserted] = at.emplace(*key, out.size());
            if (inserted)
                out.emplace_back(*key, std::move(value));
            else
                out[it->second].second = std::move(value);
        }
        return out;
    }

    // ListString, ICollectionString: texts, null entries kept.
    static void writeListString(JsonWriter& w, const std::vector<NText>& items);
    static std::vector<NText> readListString(const JsonElement& e);
    // ListGuid: lower-case identifiers; a null entry fails.
    static void writeListGuid(JsonWriter& w, const std::vector<Guid>& items);
    static std::vector<Guid> readListGuid(const JsonElement& e);
    static void writeListInt64(JsonWriter& w, const std::vector<std::int64_t>& items);
    static std::vector<std::int64_t> readListInt64(const JsonElement& e);
    static void writeListNullableInt64(JsonWriter& w, const std::vector<std::optional<std::int64_t>>& items);
    static std::vector<std::optional<std::int64_t>> readListNullableInt64(const JsonElement& e);

    // Identifier keys: written in the 36-character lower-case form, read only from the hyphenated form.
    static std::optional<Guid> parseGuidKey(QStringView text);
    template <typename V, typename WriteValue>
    static void writeDictionaryGuid(JsonWriter& w, const std::vector<std::pair<Guid, V>>& entries, WriteValue&& writeValue)
    {
        writeDictionary(w, entries, [](const Guid& g) { return g.toString(); }, writeValue);
    }
    template <typename V, typename ReadValue>
    static std::vector<std::pair<Guid, V>> readDictionaryGuid(const JsonElement& e, ReadValue&& readValue)
    {
        return readDictionary<Guid, V>(e, u"Guid", [](const QString& k) { return parseGuidKey(k); }, readValue);
    }

    // DictionaryExportTypeListString: export kind names as keys, lists of texts (or null) as values.
    using ExportTypeLists = std::vector<std::pair<ExportType, std::optional<std::vector<NText>>>>;
    static void writeDictionaryExportTypeListString(JsonWriter& w, const ExportTypeLists& entries);
    static ExportTypeLists readDictionaryExportTypeListString(const JsonElement& e);
};

} // namespace vanrik
