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
        if (*kept)
            EXPECT_EQ(query.queryItemValue(QStringLiteral("lang")), QStringLiteral("de"));
    }
}
