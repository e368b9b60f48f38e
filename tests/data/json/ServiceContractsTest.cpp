#include "data/json/JsonDocument.h"
#include "data/json/VanrikUICompJsonContext.h"
#include "data/json/api/VanrikJsonContext.h"
#include "utility/DotNetFormat.h"
#include "utility/Errors.h"

#include <gtest/gtest.h>

using namespace vanrik;

namespace {

std::optional<UnpackagedUpdaterResponse> readManifest(const char* json)
{
    return VanrikUICompJsonContext::ReadUnpackagedUpdaterResponse(JsonDocument::parse(QByteArrayView(json)).root());
}

} // namespace

TEST(ServiceContractsTest, ProjectProperties)
{
    const auto none = api::ProjectInfoResponse::From({});
    EXPECT_EQ(api::VanrikJsonContext::ToUtf8(none),
              QByteArray(R"({"creatorName":"","creatorCompanyName":"","creatorCompanyAddress":"","clientAddress":"",)"
                         R"("clientName":"","objectName":"","objectAddress":"","operatorAddress":"","operatorName":"",)"
                         R"("userVersion":"","companyLogo":"","region":"de-DE"})"));

    api::ProjectInfoResponse::Values values;
    values.ClientAddress = QStringLiteral("a");
    values.ClientName = QStringLiteral("b");
    values.OperatorAddress = QStringLiteral("c");
    values.OperatorName = QStringLiteral("d");
    values.CompanyLogo = QByteArray("\x89PNG", 4);
    values.Region = QStringLiteral("en-US");
    const auto set = api::ProjectInfoResponse::From(values);
    const QByteArray json = api::VanrikJsonContext::ToUtf8(set);
    EXPECT_TRUE(json.contains(R"("clientAddress":"a","clientName":"b",)"));
    EXPECT_TRUE(json.contains(R"("operatorAddress":"c","operatorName":"d",)"));
    EXPECT_TRUE(json.endsWith(R"("companyLogo":"iVBORw==","region":"en-US"})"));

    const auto back = api::VanrikJsonContext::ReadProjectInfoResponse(JsonDocument::parse(QByteArrayView(json)).root());
    ASSERT_TRUE(back);
    EXPECT_EQ(api::VanrikJsonContext::ToUtf8(*back), json);
    EXPECT_THROW(api::VanrikJsonContext::ReadProjectInfoResponse(JsonDocument::parse(R"({"creatorName":""})").root()),
                 FormatError);
}

TEST(ServiceContractsTest, ReleaseNotes)
{
    const std::vector<std::optional<api::ReleaseNoteVM>> notes = {
        api::ReleaseNoteVM{*DotNetFormat::tryParseIsoDateTimeOffset(u"2024-03-01T10:00:00+01:00"), QStringLiteral("3.1"),
                           QStringLiteral("<p>neu</p>"), std::nullopt},
        std::nullopt};
    const QByteArray json = api::VanrikJsonContext::ToUtf8(notes);
    EXPECT_EQ(json, QByteArray(R"([{"PublishDate":"2024-03-01T10:00:00+01:00","Title":"3.1",)"
                               R"("RawContent":"\u003Cp\u003Eneu\u003C/p\u003E","Source":null},null])"));
    EXPECT_EQ(api::VanrikJsonContext::ReadReleaseNotes(JsonDocument::parse(QByteArrayView(json)).root()), notes);
    EXPECT_THROW(api::VanrikJsonContext::ReadReleaseNoteVM(
                     JsonDocument::parse(R"({"PublishDate":null,"Title":null,"RawContent":null,"Source":null})").root()),
                 FormatError);
}

TEST(ServiceContractsTest, UpdateManifest)
{
    const auto m = readManifest(R"({"CurrentVersion":"4.2.0.17","UpdatePath":"https://x.example/setup.exe",)"
                                R"("UpdateHash":"AB12","Extra":1})");
    ASSERT_TRUE(m);
    EXPECT_EQ(m->CurrentVersion, Version(4, 2, 0, 17));
    EXPECT_EQ(m->SkipUpdatePromptFrom, std::nullopt);
    EXPECT_TRUE(m->HashMatches(u"AB12"));
    EXPECT_FALSE(m->HashMatches(u"ab12"));
    EXPECT_FALSE(m->HashMatches(u"AB13"));

    JsonWriter w;
    VanrikUICompJsonContext::Write(w, *m);
    EXPECT_EQ(w.toString(), QStringLiteral(R"({"CurrentVersion":"4.2.0.17","UpdatePath":"https://x.example/setup.exe",)"
                                           R"("UpdateHash":"AB12","SkipUpdatePromptFrom":null})"));

    const auto skip = readManifest(R"({"CurrentVersion":"4.2","UpdatePath":"http://x.example/a","UpdateHash":"h",)"
                                   R"("SkipUpdatePromptFrom":"4.1"})");
    EXPECT_EQ(skip->SkipUpdatePromptFrom, Version(4, 1));
    EXPECT_EQ(readManifest(R"({"CurrentVersion":"4.2","UpdatePath":"http://x.example/a","UpdateHash":"h",)"
                           R"("SkipUpdatePromptFrom":null})")->SkipUpdatePromptFrom,
              std::nullopt);
    JsonWriter two;
    VanrikUICompJsonContext::Write(two, skip->CurrentVersion);
    EXPECT_EQ(two.toString(), QStringLiteral(R"("4.2")"));

    for (const char* bad : {
             R"({"UpdatePath":"https://x.example/a","UpdateHash":"h"})",
             R"({"CurrentVersion":null,"UpdatePath":"https://x.example/a","UpdateHash":"h"})",
             R"({"CurrentVersion":"1.0","UpdateHash":"h"})",
             R"({"CurrentVersion":"1.0","UpdatePath":"https://x.example/a"})",
             R"({"CurrentVersion":"1.0","UpdatePath":null,"UpdateHash":"h"})",
             R"({"CurrentVersion":"1.0","UpdatePath":"https://x.example/a","UpdateHash":null})",
             R"({"CurrentVersion":"1","UpdatePath":"https://x.example/a","UpdateHash":"h"})",
             R"({"CurrentVersion":" 1.0","UpdatePath":"https://x.example/a","UpdateHash":"h"})",
             R"({"CurrentVersion":1.0,"UpdatePath":"https://x.example/a","UpdateHash":"h"})",
             R"({"CurrentVersion":"1.0","UpdatePath":"file:///tmp/setup.exe","UpdateHash":"h"})",
             R"({"CurrentVersion":"1.0","UpdatePath":"https://x.example/a","UpdateHash":"h","SkipUpdatePromptFrom":"x"})",
             R"({"currentVersion":"1.0","updatePath":"https://x.example/a","updateHash":"h"})",
         })
        EXPECT_THROW(readManifest(bad), FormatError) << bad;
}
