#include "data/json/AnalyticsEventContracts.h"

#include "data/json/JsonCollections.h"

namespace vanrik {

namespace {

struct AnalyticsEventKeys
{
    JsonKey eventName{u"event_name"};
    JsonKey payload{u"payload"};
    JsonKey query{u"query"};
    JsonKey clickedIndex{u"clicked_index"};
    JsonKey clickedDescription{u"clicked_description"};
    JsonKey clickedType{u"clicked_type"};
    JsonKey clickedSimilarity{u"clicked_similarity"};
    JsonKey suggestions{u"suggestions"};
    JsonKey rank{u"rank"};
    JsonKey description{u"description"};
    JsonKey type{u"type"};
    JsonKey similarity{u"similarity"};
};

const AnalyticsEventKeys& analyticsEventKeys()
{
    static const AnalyticsEventKeys k;
    return k;
}

constexpr QStringView kPayloadType = u"AiSearchFeedbackPayload";
constexpr QStringView kSuggestionType = u"AiSearchSuggestion";

} // namespace

void AnalyticsEventContracts::Write(JsonWriter& w, const AnalyticsEvent& v)
{
    const AnalyticsEventKeys& k = analyticsEventKeys();
    w.writeStartObject();
    w.writePropertyName(k.eventName);
    w.writeString(v.EventName);
    w.writePropertyName(k.payload);
    std::visit(
        [&w](const auto& p) {
            using P = std::decay_t<decltype(p)>;
            if constexpr (std::is_same_v<P, std::monostate>)
                w.writeNull();
            else if constexpr (std::is_same_v<P, JsonElement>)
                w.writeElement(p);
            else
                Write(w, p);
        },
        v.Payload);
    w.writeEndObject();
}

void AnalyticsEventContracts::Write(JsonWriter& w, const std::optional<AnalyticsEvent>& v)
{
    if (v)
        Write(w, *v);
    else
        w.writeNull();
}

std::optional<AnalyticsEvent> AnalyticsEventContracts::ReadAnalyticsEvent(const JsonElement& e)
{
    if (e.isNull())
        return std::nullopt;
    AnalyticsEvent v;
    for (const auto& m : e.membersOf(u"AnalyticsEvent")) {
        if (m.is(u"event_name")) {
            v.EventName = m.value().getNText();
        } else if (m.is(u"payload")) {
            if (m.value().isNull())
                v.Payload = std::monostate{};
            else
                v.Payload = m.value();
        }
    }
    return v;
}

void AnalyticsEventContracts::Write(JsonWriter& w, const AiSearchFeedbackPayload& v)
{
    const AnalyticsEventKeys& k = analyticsEventKeys();
    w.writeStartObject();
    w.writePropertyName(k.query);
    w.writeString(v.Query);
    w.writePropertyName(k.clickedIndex);
    w.writeNumber(v.ClickedIndex);
    w.writePropertyName(k.clickedDescription);
    w.writeString(v.ClickedDescription);
    w.writePropertyName(k.clickedType);
    w.writeString(v.ClickedType);
    w.writePropertyName(k.clickedSimilarity);
    w.writeNumber(v.ClickedSimilarity);
    w.writePropertyName(k.suggestions);
    JsonCollections::writeArray(w, v.Suggestions, [](JsonWriter& w, const AiSearchSuggestion& s) { Write(w, s); });
    w.writeEndObject();
}

std::optional<AiSearchFeedbackPayload> AnalyticsEventContracts::ReadAiSearchFeedbackPayload(const JsonElement& e)
{
    if (e.isNull())
        return std::nullopt;
    AiSearchFeedbackPayload v;
    bool query = false, index = false, description = false, type = false, similarity = false, suggestions = false;
    for (const auto& m : e.membersOf(kPayloadType)) {
        if (m.is(u"query")) {
            v.Query = m.nonNull(kPayloadType).getString();
            query = true;
        } else if (m.is(u"clicked_index")) {
            v.ClickedIndex = m.value().getInt32();
            index = true;
        } else if (m.is(u"clicked_description")) {
            v.ClickedDescription = m.nonNull(kPayloadType).getString();
            description = true;
        } else if (m.is(u"clicked_type")) {
            v.ClickedType = m.nonNull(kPayloadType).getString();
            type = true;
        } else if (m.is(u"clicked_similarity")) {
            v.ClickedSimilarity = m.value().getSingle();
            similarity = true;
        } else if (m.is(u"suggestions")) {
            v.Suggestions = JsonCollections::readArray<AiSearchSuggestion>(m.nonNull(kPayloadType), [](const JsonElement& x) {
                auto s = ReadAiSearchSuggestion(x);
                if (!s)
                    x.failConvert(kSuggestionType);
                return *s;
            });
            suggestions = true;
        }
    }
    e.requireKeys(kPayloadType, {{u"query", query},
                                 {u"clicked_index", index},
                                 {u"clicked_description", description},
                                 {u"clicked_type", type},
                                 {u"clicked_similarity", similarity},
                                 {u"suggestions", suggestions}});
    return v;
}

void AnalyticsEventContracts::Write(JsonWriter& w, const AiSearchSuggestion& v)
{
    const AnalyticsEventKeys& k = analyticsEventKeys();
    w.writeStartObject();
    w.writePropertyName(k.rank);
    w.writeNumber(v.Rank);
    w.writePropertyName(k.description);
    w.writeString(v.Description);
    w.writePropertyName(k.type);
    w.writeString(v.Type);
    w.writePropertyName(k.similarity);
    w.writeNumber(v.Similarity);
    w.writeEndObject();
}

std::optional<AiSearchSuggestion> AnalyticsEventContracts::ReadAiSearchSuggestion(const JsonElement& e)
{
    if (e.isNull())
        return std::nullopt;
    AiSearchSuggestion v;
    bool rank = false, description = false, type = false, similarity = false;
    for (const auto& m : e.membersOf(kSuggestionType)) {
        if (m.is(u"rank")) {
            v.Rank = m.value().getInt32();
            rank = true;
        } else if (m.is(u"description")) {
            v.Description = m.nonNull(kSuggestionType).getString();
            description = true;
        } else if (m.is(u"type")) {
            v.Type = m.nonNull(kSuggestionType).getString();
            type = true;
        } else if (m.is(u"similarity")) {
            v.Similarity = m.value().getSingle();
            similarity = true;
        }
    }
    e.requireKeys(kSuggestionType,
                  {{u"rank", rank}, {u"description", description}, {u"type", type}, {u"similarity", similarity}});
    return v;
}

} // namespace vanrik
