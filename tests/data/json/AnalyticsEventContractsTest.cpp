#include "data/json/AnalyticsEventContracts.h"
#include "data/json/JsonDocument.h"
#include "utility/Errors.h"

#include <gtest/gtest.h>

#include <limits>

using namespace vanrik;

namespace {

template <typename T>
QString writeAnalyticsEvent(const T& v)
{
    JsonWriter w;
    AnalyticsEventContracts::Write(w, v);
    return w.toString();
}

AiSearchFeedbackPayload feedback()
{
    AiSearchFeedbackPayload p;
    p.Query = QStringLiteral("Tür & Tor");
    p.ClickedIndex = 1;
    p.ClickedDescription = QStringLiteral("RM 2");
    p.ClickedType = QStringLiteral("Sensor");
    p.ClickedSimilarity = 0.5f;
    p.Suggestions = {{0, QStringLiteral("Zone A"), QStringLiteral("Zone"), 1.0f},
                     {1, QStringLiteral("RM 2"), QStringLiteral("Sensor"), 0.5f}};
    return p;
}

} // namespace

TEST(AnalyticsEventContractsTest, WritesEventWithFeedbackPayload)
{
    const AnalyticsEvent event{QStringLiteral("ai-search-result-clicked"), feedback()};
    EXPECT_EQ(writeAnalyticsEvent(event),
              QStringLiteral(R"({"event_name":"ai-search-result-clicked","payload":{"query":"T\u00FCr \u0026 Tor",)"
                             R"("clicked_index":1,"clicked_description":"RM 2","clicked_type":"Sensor","clicked_similarity":0.5,)"
                             R"("suggestions":[{"rank":0,"description":"Zone A","type":"Zone","similarity":1},)"
                             R"({"rank":1,"description":"RM 2","type":"Sensor","similarity":0.5}]}})"));
    EXPECT_EQ(writeAnalyticsEvent(AnalyticsEvent{QStringLiteral("x"), std::monostate{}}), QStringLiteral(R"({"event_name":"x","payload":null})"));
    AiSearchFeedbackPayload empty = feedback();
    empty.Suggestions.clear();
    EXPECT_TRUE(writeAnalyticsEvent(empty).endsWith(QStringLiteral(R"("suggestions":[]})")));
}

TEST(AnalyticsEventContractsTest, NonFiniteSimilarityIsRefused)
{
    AiSearchFeedbackPayload p = feedback();
    p.ClickedSimilarity = std::numeric_limits<float>::quiet_NaN();
    EXPECT_THROW(writeAnalyticsEvent(p), ArgumentError);
    p = feedback();
    p.Suggestions[0].Similarity = std::numeric_limits<float>::infinity();
    EXPECT_THROW(writeAnalyticsEvent(p), ArgumentError);
}

TEST(AnalyticsEventContractsTest, ReadingForCompleteness)
{
    const QString json = writeAnalyticsEvent(AnalyticsEvent{QStringLiteral("e"), feedback()});
    const auto event = AnalyticsEventContracts::ReadAnalyticsEvent(JsonDocument::parse(json).root());
    ASSERT_TRUE(event);
    ASSERT_TRUE(std::holds_alternative<JsonElement>(event->Payload));
    EXPECT_EQ(AnalyticsEventContracts::ReadAiSearchFeedbackPayload(std::get<JsonElement>(event->Payload)), feedback());
    EXPECT_EQ(writeAnalyticsEvent(*event), json); // the untyped payload is written back as read

    EXPECT_THROW(AnalyticsEventContracts::ReadAiSearchFeedbackPayload(JsonDocument::parse(
                     R"({"query":"q","clicked_index":0,"clicked_description":"d","clicked_similarity":1,"suggestions":[]})")
                                                                        .root()),
                 FormatError);
    EXPECT_THROW(AnalyticsEventContracts::ReadAiSearchSuggestion(
                     JsonDocument::parse(R"({"rank":0,"description":"d","type":"t"})").root()),
                 FormatError);
}
