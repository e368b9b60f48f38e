#include "utility/DotNetFormat.h"

#include <gtest/gtest.h>

#include <cmath>
#include <ctime>
#include <limits>

using namespace vanrik;

namespace {

struct BerlinTime
{
    BerlinTime()
    {
        m_old = qgetenv("TZ");
        qputenv("TZ", "Europe/Berlin");
        tzset();
    }
    ~BerlinTime()
    {
        qputenv("TZ", m_old);
        tzset();
    }
    QByteArray m_old;
};

DateTime at(int y, int mo, int d, int h, int mi, int s, std::int64_t fractionTicks, DateTimeKind kind)
{
    return DateTime(DateTime(y, mo, d, h, mi, s).ticks() + fractionTicks, kind);
}

} // namespace

TEST(DotNetFormat, NumberTexts)
{
    constexpr float fInf = std::numeric_limits<float>::infinity();
    const std::pair<float, const char*> singles[] = {
        {0.1f, "0.1"}, {1e-5f, "1E-05"}, {1e9f, "1E+09"}, {1.5e9f, "1.5E+09"}, {123456789.f, "123456790"},
        {123456.5f, "123456.5"}, {1e8f, "100000000"}, {0.0001f, "0.0001"}, {0.f, "0"}, {-0.f, "-0"},
        {60.f, "60"}, {-3.f, "-3"}, {12.5f, "12.5"}, {1e20f, "1E+20"}, {3.4028235e38f, "3.4028235E+38"},
        {1.4e-45f, "1E-45"}, {std::nanf(""), "NaN"}, {fInf, "Infinity"}, {-fInf, "-Infinity"},
    };
    for (const auto& [value, text] : singles)
        EXPECT_EQ(DotNetFormat::formatSingle(value), QLatin1String(text)) << text;

    const std::pair<double, const char*> doubles[] = {
        {0.1, "0.1"}, {1e-5, "1E-05"}, {1.1, "1.1"}, {0.30000000000000004, "0.30000000000000004"},
        {123456789.0, "123456789"}, {1e16, "10000000000000000"}, {1e17, "1E+17"}, {-1.5, "-1.5"},
        {1e300, "1E+300"}, {std::numeric_limits<double>::max(), "1.7976931348623157E+308"}, {5e-324, "5E-324"},
    };
    for (const auto& [value, text] : doubles)
        EXPECT_EQ(DotNetFormat::formatDouble(value), QLatin1String(text)) << text;

    // The spreadsheet layout: the same digits, plain only from 1e-5 up to below 1e15.
    const std::pair<double, const char*> shortPlain[] = {
        {1e15, "1E+15"}, {999999999999999.0, "999999999999999"}, {1e-5, "1E-05"}, {0.0001, "0.0001"},
        {1234567890123456.0, "1.234567890123456E+15"}, {-2.5, "-2.5"}, {0.0, "0"}, {1e16, "1E+16"},
    };
    for (const auto& [value, text] : shortPlain)
        EXPECT_EQ(DotNetFormat::formatDoubleShortPlain(value), QLatin1String(text)) << text;
}

TEST(DotNetFormat, NumberParsing)
{
    using F = DotNetFormat;
    constexpr float fInf = std::numeric_limits<float>::infinity();
    struct Case
    {
        const char16_t* text;
        unsigned styles;
        std::optional<float> expected;
    };
    const Case cases[] = {
        {u" 12.5 ", F::FloatWithThousands, 12.5f},
        {u"1,5", F::FloatWithThousands, 15.f},
        {u"1,000.5", F::FloatWithThousands, 1000.5f},
        {u"1,5", F::Float, std::nullopt},
        {u",5", F::FloatWithThousands, std::nullopt},
        {u"1.5,0", F::FloatWithThousands, std::nullopt},
        {u"-.5", F::Float, -0.5f},
        {u"+5.", F::Float, 5.f},
        {u".", F::Float, std::nullopt},
        {u"1e", F::Float, std::nullopt},
        {u"1E+09", F::Float, 1e9f},
        {u"1e-5", F::Float, 1e-5f},
        {u"123456789", F::Float, 123456792.f},
        {u"1e39", F::Float, fInf},
        {u"-1e39", F::Float, -fInf},
        {u"1e-50", F::Float, 0.f},
        {u"-infinity", F::Float, -fInf},
        {u"Infinity", F::Float, fInf},
        {u"0x10", F::Float, std::nullopt},
        {u"１", F::Float, std::nullopt}, // full-width digit
        {u"", F::Float, std::nullopt},
    };
    for (const auto& c : cases) {
        const auto got = DotNetFormat::tryParseSingle(QStringView(c.text), c.styles);
        EXPECT_EQ(got, c.expected) << QString::fromUtf16(c.text).toStdString();
    }
    EXPECT_TRUE(std::isnan(*DotNetFormat::tryParseSingle(u"nan")));
    EXPECT_EQ(DotNetFormat::tryParseDouble(u"0.1"), 0.1);
    EXPECT_EQ(DotNetFormat::tryParseDouble(u"1e400"), std::numeric_limits<double>::infinity());

    // JSON number texts: correctly rounded to the type, refused beyond its range.
    EXPECT_EQ(DotNetFormat::parseJsonSingle("0.1"), 0.1f);
    EXPECT_EQ(DotNetFormat::parseJsonSingle("3.4028235e38"), 3.4028235e38f);
    EXPECT_EQ(DotNetFormat::parseJsonSingle("3.4028236e38"), std::nullopt);
    EXPECT_EQ(DotNetFormat::parseJsonSingle("-1e-50"), -0.f);
    EXPECT_EQ(DotNetFormat::parseJsonDouble("1e400"), std::nullopt);

    EXPECT_EQ(DotNetFormat::tryParseInt64(u" -9223372036854775808 "), std::numeric_limits<std::int64_t>::min());
    EXPECT_EQ(DotNetFormat::tryParseInt64(u"9223372036854775808"), std::nullopt);
    EXPECT_EQ(DotNetFormat::tryParseInt64(u"+42"), 42);
    EXPECT_EQ(DotNetFormat::tryParseInt64(u"4 2"), std::nullopt);
    EXPECT_EQ(DotNetFormat::tryParseInt64(u"1.0"), std::nullopt);
    EXPECT_EQ(DotNetFormat::tryParseInt32(u"2147483648"), std::nullopt);
    EXPECT_EQ(DotNetFormat::tryParseInt32(u"-2147483648"), std::numeric_limits<std::int32_t>::min());
}

TEST(DotNetFormat, DateTimeTexts)
{
    BerlinTime tz;
    const std::int64_t half = DateTime::TicksPerSecond / 2;
    struct Case
    {
        DateTime value;
        const char* iso;
        const char* roundtrip;
    };
    const Case cases[] = {
        {at(2024, 1, 2, 3, 4, 5, half, DateTimeKind::Utc), "2024-01-02T03:04:05.5Z", "2024-01-02T03:04:05.5000000Z"},
        {at(2024, 1, 2, 3, 4, 5, 0, DateTimeKind::Utc), "2024-01-02T03:04:05Z", "2024-01-02T03:04:05.0000000Z"},
        {at(2024, 1, 2, 3, 4, 5, 1234567, DateTimeKind::Unspecified), "2024-01-02T03:04:05.1234567",
         "2024-01-02T03:04:05.1234567"},
        {at(2024, 1, 2, 3, 4, 5, 100, DateTimeKind::Local), "2024-01-02T03:04:05.00001+01:00",
         "2024-01-02T03:04:05.0000100+01:00"},
        {at(2024, 7, 2, 3, 4, 5, 0, DateTimeKind::Local), "2024-07-02T03:04:05+02:00",
         "2024-07-02T03:04:05.0000000+02:00"},
        {at(1, 1, 1, 0, 0, 0, 0, DateTimeKind::Unspecified), "0001-01-01T00:00:00", "0001-01-01T00:00:00.0000000"},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(DotNetFormat::formatIsoDateTime(c.value), QLatin1String(c.iso));
        EXPECT_EQ(DotNetFormat::formatRoundtripDateTime(c.value), QLatin1String(c.roundtrip));
        const auto back = DotNetFormat::tryParseIsoDateTime(QString::fromLatin1(c.iso));
        ASSERT_TRUE(back.has_value()) << c.iso;
        EXPECT_EQ(back->ticks(), c.value.ticks()) << c.iso;
        EXPECT_EQ(back->kind(), c.value.kind()) << c.iso;
    }
    const DateTimeOffset zero(at(2024, 1, 2, 3, 4, 5, 0, DateTimeKind::Unspecified), 0);
    EXPECT_EQ(DotNetFormat::formatIsoDateTimeOffset(zero), u"2024-01-02T03:04:05+00:00");
    const DateTimeOffset minus(at(2024, 1, 2, 3, 4, 5, half, DateTimeKind::Unspecified), -(5 * 60 + 30));
    EXPECT_EQ(DotNetFormat::formatIsoDateTimeOffset(minus), u"2024-01-02T03:04:05.5-05:30");
    EXPECT_EQ(DotNetFormat::formatRoundtripDateTimeOffset(minus), u"2024-01-02T03:04:05.5000000-05:30");
}

TEST(DotNetFormat, DurationTexts)
{
    const struct
    {
        std::int64_t ticks;
        const char* text;
    } cases[] = {
        {0, "00:00:00"},
        {12345678, "00:00:01.2345678"},
        {(2LL * 86400 + 3 * 3600 + 4 * 60 + 5) * 10000000LL + 600, "2.03:04:05.0000600"},
        {-15 * 10000000LL, "-00:00:15"},
        {std::numeric_limits<std::int64_t>::min(), "-10675199.02:48:05.4775808"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(DotNetFormat::formatTimeSpan(c.ticks), QLatin1String(c.text)) << c.text;
}

TEST(DotNetFormat, DateTimeParsing)
{
    BerlinTime tz;
    struct Case
    {
        const char16_t* text;
        std::optional<std::int64_t> ticks; // of the result's own clock
        DateTimeKind kind;
    };
    const std::int64_t day = DateTime(2024, 1, 2).ticks();
    const std::int64_t h3m4 = 3 * DateTime::TicksPerHour + 4 * DateTime::TicksPerMinute;
    const Case cases[] = {
        {u"2024-01-02", day, DateTimeKind::Unspecified},
        {u"2024-01-02T03:04", day + h3m4, DateTimeKind::Unspecified},
        {u"2024-01-02T03:04Z", day + h3m4, DateTimeKind::Utc},
        {u"2024-01-02T03:04:05.123456789", day + h3m4 + 5 * DateTime::TicksPerSecond + 1234567,
         DateTimeKind::Unspecified},
        {u"2024-01-02T03:04:00.1234567890123456Z", day + h3m4 + 1234567, DateTimeKind::Utc},
        {u"2024-01-02T03:04+03", day + h3m4 - 2 * DateTime::TicksPerHour, DateTimeKind::Local},
        {u"2024-01-02T03:04:00-00:30", day + h3m4 + 90 * DateTime::TicksPerMinute, DateTimeKind::Local},
        {u"2024-01-02T03:04:00.12345678901234567", std::nullopt, {}},
        {u"2024-01-02 03:04:05", std::nullopt, {}},
        {u"2024-01-02t03:04:05", std::nullopt, {}},
        {u"2024-1-02", std::nullopt, {}},
        {u"2024-02-30", std::nullopt, {}},
        {u"2024-01-02T24:00", std::nullopt, {}},
        {u"2024-01-02T03:04:05.", std::nullopt, {}},
        {u"2024-01-02T03:04.5", std::nullopt, {}},
        {u"2024-01-02Z", std::nullopt, {}},
        {u"2024-01-02T03:04+15:00", std::nullopt, {}},
        {u"2024-01-02T03:04:05+0100", std::nullopt, {}},
        {u"0001-01-01T00:00+01:00", std::nullopt, {}},
    };
    for (const auto& c : cases) {
        const auto got = DotNetFormat::tryParseIsoDateTime(QStringView(c.text));
        const auto name = QString::fromUtf16(c.text).toStdString();
        ASSERT_EQ(got.has_value(), c.ticks.has_value()) << name;
        if (got) {
            EXPECT_EQ(got->ticks(), *c.ticks) << name;
            EXPECT_EQ(got->kind(), c.kind) << name;
        }
    }
    const auto z = DotNetFormat::tryParseIsoDateTimeOffset(u"2024-01-02T03:04:05Z");
    ASSERT_TRUE(z);
    EXPECT_TRUE(z->equalsExact(DateTimeOffset(day + h3m4 + 5 * DateTime::TicksPerSecond, 0)));
    const auto local = DotNetFormat::tryParseIsoDateTimeOffset(u"2024-07-02T03:04:05");
    ASSERT_TRUE(local);
    EXPECT_EQ(local->offsetMinutes(), 120);
    const auto offset = DotNetFormat::tryParseIsoDateTimeOffset(u"2024-01-02T03:04:05-05:30");
    ASSERT_TRUE(offset);
    EXPECT_EQ(offset->offsetMinutes(), -330);
    EXPECT_EQ(offset->clockTicks(), day + h3m4 + 5 * DateTime::TicksPerSecond);
}

TEST(DotNetFormat, CultureDates)
{
    struct Case
    {
        DateTime value;
        bool english;
        const char16_t* shortText;
        const char16_t* longText;
    };
    const Case cases[] = {
        {DateTime(2024, 3, 5, 23, 59), false, u"05.03.2024", u"Dienstag, 5. M\u00e4rz 2024"},
        {DateTime(2024, 3, 5), true, u"3/5/2024", u"Tuesday, March 5, 2024"},
        {DateTime(2023, 12, 31), false, u"31.12.2023", u"Sonntag, 31. Dezember 2023"},
        {DateTime(2023, 12, 31), true, u"12/31/2023", u"Sunday, December 31, 2023"},
        {DateTime(999, 1, 4), false, u"04.01.0999", u"Freitag, 4. Januar 0999"},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(DotNetFormat::formatShortDate(c.value, c.english), QString::fromUtf16(c.shortText));
        EXPECT_EQ(DotNetFormat::formatLongDate(c.value, c.english), QString::fromUtf16(c.longText));
    }
    EXPECT_EQ(DotNetFormat::formatIsoDate(DateTime(999, 1, 4, 23, 59)), QStringLiteral("0999-01-04"));
}

TEST(DotNetFormat, LayoutsF0AndOneOptionalDecimal)
{
    struct Fixed
    {
        double value;
        const char* text;
    };
    const Fixed fixed[] = {{210, "210"},    {296.5, "297"},    {296.49f, "296"}, {2.5, "3"},  {-2.5, "-3"},
                           {-0.4, "-0"},    {0, "0"},          {1e20, "100000000000000000000"},
                           {std::nan(""), "NaN"}};
    for (const auto& c : fixed)
        EXPECT_EQ(DotNetFormat::formatFixedNoDecimals(c.value), QString::fromLatin1(c.text)) << c.value;

    struct Custom
    {
        float value;
        const char* text;
    };
    // The value is first taken to seven digits: 0.8734f * 100 is 87.33999... and 87.34 then.
    const Custom custom[] = {{0.8734f * 100.0f, "87.3"}, {50, "50"},      {87.35f, "87.4"},  {99.96f, "100"},
                             {0.04f, "0"},               {0.05f, "0.1"}, {-3.25f, "-3.3"}, {-0.01f, "-0"},
                             {123456.7f, "123456.7"},    {0, "0"}};
    for (const auto& c : custom)
        EXPECT_EQ(DotNetFormat::formatSingleOneOptionalDecimal(c.value), QString::fromLatin1(c.text)) << c.value;

    const Custom two[] = {{1234.567f, "1234.57"}, {0.5f, "0.5"}, {0.995f, "1"}, {-0.004f, "-0"}, {800, "800"},
                          {12.305f, "12.31"}};
    for (const auto& c : two)
        EXPECT_EQ(DotNetFormat::formatSingleOptionalDecimals(c.value, 2), QString::fromLatin1(c.text)) << c.value;
}
