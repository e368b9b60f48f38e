#include "data/service/LinkAttributionService.h"

#include <QUrlQuery>
#include <gtest/gtest.h>

using namespace vanrik;

TEST(LinkAttributionServiceTest, SetsBothParametersReplacingOldValuesAndKeepingOthers)
{
    const std::pair<const char*, const char*> cases[] = {
        {"https://example.org/link/online-demo", ""},
        {"https://example.org/link/demo?lang=de&mtm_kwd=old&mtm_campaign=mail&mtm_kwd=older", "lang=de"},
    };
    LinkAttributionService service;
    for (const auto& [address, kept] : cases) {
        const QUrlQuery query(service.Attribute(QUrl(QString::fromLatin1(address)), QStringLiteral("new-proj-guide"),
                                                QStringLiteral("app")));
        EXPECT_EQ(query.allQueryItemValues(QStringLiteral("mtm_kwd")), QStringList{QStringLiteral("new-proj-guide")}) << address;
        EXPECT_EQ(query.allQueryItemValues(QStringLiteral("mtm_campaign")), QStringList{QStringLiteral("app")}) << address;
        if (*kept) {
            EXPECT_EQ(query.queryItemValue(QStringLiteral("lang")), QStringLiteral("de"));
        }
    }
}

TEST(LinkAttributionServiceTest, ReplacesInPlaceAndEncodesBlanksAsPlus)
{
    struct Case
    {
        const char* address;
        const char* keyword;
        const char* query;
    };
    const Case cases[] = {
        {"https://example.org/p?mtm_kwd=old&a=1", "a b&c", "mtm_kwd=a+b%26c&a=1&mtm_campaign=app"},
        {"https://example.org/p?MTM_KWD=old&MTM_KWD=older&x=%C3%BC", "k", "MTM_KWD=k&x=%C3%BC&mtm_campaign=app"},
        {"https://example.org/p", "login", "mtm_campaign=app&mtm_kwd=login"},
    };
    LinkAttributionService service;
    for (const Case& c : cases) {
        const QUrl attributed = service.Attribute(QUrl(QString::fromLatin1(c.address)), QString::fromUtf8(c.keyword),
                                                  QStringLiteral("app"));
        EXPECT_EQ(attributed.query(QUrl::FullyEncoded), QString::fromLatin1(c.query)) << c.address;
        EXPECT_EQ(attributed.path(), QStringLiteral("/p"));
    }
}
