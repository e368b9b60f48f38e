#include "data/json/AccountMessageContracts.h"
#include "data/json/JsonDocument.h"
#include "data/json/JsonTestSupport.h"
#include "utility/Errors.h"

#include <gtest/gtest.h>

using namespace vanrik;
using namespace vanrik::test;

namespace {

template <typename T>
QString writeAccountMessage(const T& v)
{
    JsonWriter w;
    AccountMessageContracts::Write(w, v);
    return w.toString();
}

} // namespace

TEST(AccountMessageContractsTest, LoginLinkReadingRules)
{
    struct Case
    {
        const char* json;
        bool success;
        NText link;
    };
    const Case cases[] = {
        {R"({"success":true})", true, std::nullopt},
        {R"({"Success":true,"Link":"https://x.example/a"})", false, std::nullopt}, // other case matches nothing
        {R"({"success":true,"link":"https://x.example/login?t=1"})", true, QStringLiteral("https://x.example/login?t=1")},
        {R"({"success":true,"link":"HTTP://x.example/"})", true, QStringLiteral("HTTP://x.example/")},
        {R"({"success":true,"link":"file:///etc/passwd"})", true, std::nullopt},
        {R"({"success":true,"link":"javascript:void 0"})", true, std::nullopt},
        {R"({"success":true,"link":"/link/start"})", true, std::nullopt},
        {R"({"extra":[1,2],"success":false})", false, std::nullopt},
    };
    for (const auto& c : cases) {
        const auto v = AccountMessageContracts::ReadLoginLinkResponse(parse(c.json));
        ASSERT_TRUE(v) << c.json;
        EXPECT_EQ(v->Success, c.success) << c.json;
        EXPECT_EQ(v->Link, c.link) << c.json;
    }
    EXPECT_FALSE(AccountMessageContracts::ReadLoginLinkResponse(parse("null")));
    for (const char* bad : {R"({"success":null})", R"({"success":"true"})", R"({"link":5})", "[]", "{"})
        EXPECT_THROW(AccountMessageContracts::ReadLoginLinkResponse(JsonDocument::parse(bad).root()), FormatError) << bad;
}

TEST(AccountMessageContractsTest, LoginLinkWritesBothKeys)
{
    EXPECT_EQ(writeAccountMessage(LoginLinkResponse{true, std::nullopt}), QStringLiteral(R"({"success":true,"link":null})"));
    EXPECT_EQ(writeAccountMessage(std::optional<LoginLinkResponse>()), QStringLiteral("null"));
}

TEST(AccountMessageContractsTest, LoginResponse)
{
    const auto v = AccountMessageContracts::ReadLoginResponse(
        parse(R"({"message":"ok","token":"abc","expires":"2024-05-06T07:08:09+02:00"})"));
    EXPECT_EQ(v.Token, QStringLiteral("abc"));
    ASSERT_TRUE(v.Expiration);
    EXPECT_EQ(writeAccountMessage(v), QStringLiteral(R"({"message":"ok","token":"abc","expires":"2024-05-06T07:08:09+02:00"})"));

    const auto failed = AccountMessageContracts::ReadLoginResponse(parse(R"({"message":"bad","expires":null})"));
    EXPECT_EQ(failed.Token, std::nullopt);
    EXPECT_EQ(failed.Expiration, std::nullopt);
    EXPECT_EQ(writeAccountMessage(LoginResponse{}), QStringLiteral(R"({"message":null,"token":null,"expires":null})"));

    EXPECT_THROW(AccountMessageContracts::ReadLoginResponse(parse("null")), FormatError); // a value, not an object
    EXPECT_THROW(AccountMessageContracts::ReadLoginResponse(parse(R"({"expires":"soon"})")), FormatError);
}

TEST(AccountMessageContractsTest, NotificationsChannel)
{
    const auto v = AccountMessageContracts::ReadUserNotificationsResponse(parse(R"({"notifications":[
        {"id":"0f8fad5b-d9cb-469f-a165-70867728950e","title":"T","message":"M",
         "conditions":{"max_version":"3.0","show_once":true,"packaged_only":null,"unknown":1},
         "action_url":"https://x.example/news","action_button_text":"Open"},
        {"title":"no id","conditions":{},"action_url":"ms-settings:privacy"},
        {},
        null]})"));
    ASSERT_TRUE(v && v->Notifications);
    const auto& n = *v->Notifications;
    ASSERT_EQ(n.size(), 4u);
    EXPECT_EQ(n[0]->Id.toString(), QStringLiteral("0f8fad5b-d9cb-469f-a165-70867728950e"));
    ASSERT_TRUE(n[0]->Conditions);
    EXPECT_EQ(n[0]->Conditions->MaxVersion, QStringLiteral("3.0"));
    EXPECT_TRUE(n[0]->Conditions->ShowOnce);
    EXPECT_EQ(n[0]->Conditions->PackagedOnly, std::nullopt);
    EXPECT_EQ(n[0]->ActionUrl, QStringLiteral("https://x.example/news"));
    EXPECT_TRUE(n[1]->Id.isEmpty());
    EXPECT_EQ(n[1]->Conditions, NotificationCondition{});
    EXPECT_EQ(n[1]->ActionUrl, std::nullopt);
    EXPECT_EQ(n[2]->Conditions, std::nullopt);
    EXPECT_FALSE(n[3]);

    EXPECT_EQ(writeAccountMessage(*v),
              QStringLiteral(R"({"notifications":[{"id":"0f8fad5b-d9cb-469f-a165-70867728950e","title":"T","message":"M",)"
                             R"("conditions":{"max_version":"3.0","min_version":null,"max_windows_version":null,)"
                             R"("show_once":true,"min_windows_version":null,"packaged_only":null},)"
                             R"("action_url":"https://x.example/news","action_button_text":"Open"},)"
                             R"({"id":"00000000-0000-0000-0000-000000000000","title":"no id","message":null,)"
                             R"("conditions":{"max_version":null,"min_version":null,"max_windows_version":null,)"
                             R"("show_once":false,"min_windows_version":null,"packaged_only":null},)"
                             R"("action_url":null,"action_button_text":null},)"
                             R"({"id":"00000000-0000-0000-0000-000000000000","title":null,"message":null,)"
                             R"("conditions":null,"action_url":null,"action_button_text":null},null]})"));

    EXPECT_EQ(AccountMessageContracts::ReadUserNotificationsResponse(parse(R"({"notifications":[]})"))->Notifications->size(), 0u);
    EXPECT_EQ(AccountMessageContracts::ReadUserNotificationsResponse(parse("{}"))->Notifications, std::nullopt);
    EXPECT_FALSE(AccountMessageContracts::ReadUserNotificationsResponse(parse("null")));
    for (const char* bad : {R"({"notifications":[{"id":null}]})", R"({"notifications":[{"id":"x"}]})",
                            R"({"notifications":[{"conditions":{"show_once":null}}]})",
                            R"({"notifications":[{"conditions":{"packaged_only":"yes"}}]})", R"({"notifications":{}})"})
        EXPECT_THROW(AccountMessageContracts::ReadUserNotificationsResponse(JsonDocument::parse(bad).root()), FormatError) << bad;
}
