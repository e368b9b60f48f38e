#include "data/model/CommonStringFormatters.h"

#include <gtest/gtest.h>

using namespace vanrik;

TEST(CommonStringFormattersTest, NaturalSortKey)
{
    struct Case { const char16_t* text; const char16_t* key; };
    const Case cases[] = {
        {u" B2 ", u"B00000002"},
        {u"B10", u"B00000010"},
        {u"OG1.12", u"OG00000001.00000012"},
        {u"x2147483647", u"x2147483647"},
        {u"x2147483648y", u"xy"},               // above int.MaxValue: dropped
        {u"12345678901", u""},                  // eleven digits
        {u"000000000007", u"00000007"},         // leading zeros still parse
        {u"Raum 123456789", u"Raum 123456789"}, // nine digits keep all of them
        {u"A\u0661\u0662B", u"AB"},             // Arabic-Indic digits form a run, which does not parse
        {u"a1\u06623", u"a"},                   // one run of mixed scripts
        {u"MiXeD 5 ", u"MiXeD 00000005"},
        {u"", u""},
    };
    for (const auto& k : cases)
        EXPECT_EQ(CommonStringFormatters::ToOrderable(QString::fromUtf16(k.text)), QString::fromUtf16(k.key))
            << QString::fromUtf16(k.text).toStdString();
    EXPECT_EQ(CommonStringFormatters::ToOrderable(std::nullopt), QString());
    EXPECT_LT(CommonStringFormatters::ToOrderable(QStringLiteral("B2")),
              CommonStringFormatters::ToOrderable(QStringLiteral("B10")));
}

TEST(CommonStringFormattersTest, OrderableValueCache)
{
    NText cachedValue, cachedKey;
    EXPECT_EQ(CommonStringFormatters::GetOrderableValue(std::nullopt, cachedValue, cachedKey), std::nullopt);
    EXPECT_EQ(CommonStringFormatters::GetOrderableValue(QStringLiteral("B2"), cachedValue, cachedKey),
              NText(QStringLiteral("B00000002")));
    // The cached key is returned while the value is unchanged.
    cachedKey = QStringLiteral("stale");
    EXPECT_EQ(CommonStringFormatters::GetOrderableValue(QStringLiteral("B2"), cachedValue, cachedKey),
              NText(QStringLiteral("stale")));
    EXPECT_EQ(CommonStringFormatters::GetOrderableValue(std::nullopt, cachedValue, cachedKey), NText(QString()));
    EXPECT_EQ(cachedValue, std::nullopt);
}
