#include "utility/DateTimeHumanizer.h"
#include "utility/GuidExtensions.h"
#include "utility/IEnumerableExtensions.h"
#include "utility/InvariantCase.h"
#include "utility/Levenshtein.h"
#include "utility/LinqExtensions.h"
#include "utility/ManualClock.h"
#include "utility/RandomString.h"
#include "utility/SafeFilename.h"
#include "utility/VersionExtensions.h"

#include <QRegularExpression>
#include <gtest/gtest.h>

#include <functional>
#include <optional>

using namespace vanrik;

TEST(LinqExtensions, CommaAggregateAndFold)
{
    EXPECT_EQ(LinqExtensions::CommaAggregate({QStringLiteral("a"), QStringLiteral("b"), QStringLiteral("c")}),
              QStringLiteral("a, b, c"));
    EXPECT_EQ(LinqExtensions::CommaAggregate({}), QString());
    EXPECT_EQ(LinqExtensions::CommaAggregate({QStringLiteral("a"), QString()}), QStringLiteral("a, "));
    EXPECT_EQ(LinqExtensions::CommaAggregateMultiline({QStringLiteral("a"), QStringLiteral("b")}), QStringLiteral("a,\nb"));
    const std::vector<int> numbers{1, 2, 3};
    EXPECT_EQ(LinqExtensions::AggregateOrDefault(numbers, std::plus<int>(), -1), 6);
    EXPECT_EQ(LinqExtensions::AggregateOrDefault(std::vector<int>{}, std::plus<int>(), -1), -1);
    // A fold that ends at 0 or false has a value; only an empty optional or a null pointer has none.
    EXPECT_EQ(LinqExtensions::AggregateOrDefault(std::vector<int>{2, -2}, std::plus<int>(), -1), 0);
    EXPECT_FALSE(LinqExtensions::AggregateOrDefault(std::vector<bool>{true, false}, std::logical_and<bool>(), true));
    const auto firstOrNone = [](std::optional<int> a, std::optional<int> b) { return a && b ? a : std::nullopt; };
    EXPECT_EQ(LinqExtensions::AggregateOrDefault(std::vector<std::optional<int>>{1, std::nullopt}, firstOrNone,
                                                 std::optional<int>(7)),
              std::optional<int>(7));
    const int x = 0;
    EXPECT_EQ(LinqExtensions::AggregateOrDefault(std::vector<const int*>{&x, nullptr},
                                                 [](const int* a, const int* b) { return b ? a : b; }, &x),
              &x);
}

TEST(LinqExtensions, SingleIfAllSame)
{
    const NText a = QStringLiteral("Alarm");
    const NText otherBufferA = QStringLiteral("Al") + QStringLiteral("arm");
    struct Case { const char* name; QList<NText> input; QList<NText> expected; };
    const Case cases[] = {
        {"three equal texts", {a, otherBufferA, a}, {a}},
        {"two nulls", {NText(), NText()}, {NText()}},
        {"text and null", {a, NText()}, {a, NText()}},
        {"null then equal texts", {NText(), a, a}, {NText(), a, a}},
        {"different", {a, QStringLiteral("B")}, {a, QStringLiteral("B")}},
        {"empty", {}, {}},
    };
    for (const auto& c : cases)
        EXPECT_EQ(LinqExtensions::SingleIfAllSame(c.input), c.expected) << c.name;

    auto x = std::make_shared<int>(1);
    auto twin = std::make_shared<int>(1);
    EXPECT_EQ(LinqExtensions::SingleIfAllSame(QList<std::shared_ptr<int>>{x, x}).size(), 1);
    EXPECT_EQ(LinqExtensions::SingleIfAllSame(QList<std::shared_ptr<int>>{x, twin}).size(), 2); // identity, not content
}

TEST(LinqExtensions, RandomElement)
{
    EXPECT_THROW(LinqExtensions::RandomElement(QList<int>{}), ArgumentOutOfRangeError);
    QRandomGenerator seeded(7);
    const QList<int> items{1, 2, 3};
    for (int i = 0; i < 20; ++i)
        EXPECT_TRUE(items.contains(LinqExtensions::RandomElement(items, &seeded)));
}

TEST(IEnumerableExtensions, Adaptors)
{
    struct Node { int id; std::vector<int> children; };
    const std::vector<Node> nodes{{1, {10, 11}}, {2, {}}, {3, {30}}};
    auto children = [](const Node& n) {
        std::vector<Node> kids;
        for (int c : n.children)
            kids.push_back({c, {}});
        return kids;
    };
    std::vector<int> ids;
    for (const Node& n : IEnumerableExtensions::SelectSelfAndMany(nodes, children))
        ids.push_back(n.id);
    EXPECT_EQ(ids, (std::vector<int>{1, 10, 11, 2, 3, 30}));

    std::vector<int> seen;
    std::vector<int> source{1, 2, 3};
    auto view = IEnumerableExtensions::DoAction(source, [&](int v) { seen.push_back(v); });
    EXPECT_TRUE(seen.empty()); // lazy until enumerated
    for (int v : view)
        if (v == 2)
            break;
    EXPECT_EQ(seen, (std::vector<int>{1, 2}));

    EXPECT_EQ(IEnumerableExtensions::WhereNotNull(std::vector<NText>{NText(), QStringLiteral("x")}).size(), 1u);
    EXPECT_TRUE(IEnumerableExtensions::None(source, [](int v) { return v > 3; }));
    EXPECT_FALSE(IEnumerableExtensions::None(source, [](int v) { return v == 3; }));
}

TEST(Levenshtein, OptimalStringAlignment)
{
    struct Case { const char* a; const char* b; int expected; };
    const Case cases[] = {
        {"ca", "abc", 3}, // OSA edits no part twice, so not 2
        {"flaw", "lawn", 2},
        {"ab", "ba", 1},
        {"", "abc", 3},
        {"abc", "", 3},
        {"Melder", "melder", 1},
        {"same", "same", 0},
        {"kitten", "sitting", 3},
    };
    for (const auto& c : cases)
        EXPECT_EQ(Levenshtein::EditDistance(QString::fromUtf8(c.a), QString::fromUtf8(c.b)), c.expected)
            << c.a << " / " << c.b;
}

TEST(DateTimeHumanizer, Table)
{
    const DateTime reference(2025, 3, 1, 12, 0, 0);
    const QLocale en(QLocale::English);
    const QLocale de(QLocale::German, QLocale::Switzerland);
    auto ago = [&](double seconds, const QLocale& culture) {
        const auto ticks = std::int64_t(seconds * double(DateTime::TicksPerSecond));
        return DateTimeHumanizer::Humanize(reference.addTicks(-ticks), reference, culture);
    };
    constexpr double day = 86400;
    struct Case { double seconds; const char* english; const char* german; };
    const Case cases[] = {
        {-300, "now", "jetzt"},
        {0.5, "now", "jetzt"},
        {1.5, "a second ago", "vor einer Sekunde"},
        {59.9, "59 seconds ago", "vor 59 Sekunden"},
        {90, "a minute ago", "vor einer Minute"},
        {59 * 60, "59 minutes ago", "vor 59 Minuten"},
        {90 * 60, "an hour ago", "vor einer Stunde"},
        {23 * 3600, "23 hours ago", "vor 23 Stunden"},
        {36 * 3600, "yesterday", "gestern"},
        {3 * day, "3 days ago", "vor 3 Tagen"},
        {45 * day, "a month ago", "vor einem Monat"},
        {59.5 * day, "2 months ago", "vor 2 Monaten"},
        {61 * day, "2 months ago", "vor 2 Monaten"},
        {364 * day, "12 months ago", "vor 12 Monaten"},
        {400 * day, "a year ago", "vor einem Jahr"},
        {800 * day, "2 years ago", "vor 2 Jahren"},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(ago(c.seconds, en), QString::fromUtf8(c.english)) << c.seconds;
        EXPECT_EQ(ago(c.seconds, de), QString::fromUtf8(c.german)) << c.seconds;
    }

    ManualClock clock;
    EXPECT_EQ(DateTimeHumanizer::Humanize(clock.now().addDays(-3), clock, en), QStringLiteral("3 days ago"));
}

TEST(SafeFilename, ConvertToAllowedFileName)
{
    struct Case { NText input; const char* expected; };
    const Case cases[] = {
        {NText(), ""},
        {QStringLiteral("EG|OG"), "EG_OG"},
        {QStringLiteral("EG/OG"), "EG_OG"},
        {QStringLiteral("..\\..\\etc"), "_.._etc"},
        {QStringLiteral("../secret"), "_secret"},
        {QStringLiteral("a:b*c?d\"e<f>g"), "a_b_c_d_e_f_g"},
        {QStringLiteral("tab\there\nline"), "tab_here_line"},
        {QStringLiteral(".hidden"), "hidden"},
        {QStringLiteral("Geschoss 1.OG"), "Geschoss 1.OG"},
        {QStringLiteral("Büro"), "Büro"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(SafeFilename::ConvertToAllowedFileName(c.input), QString::fromUtf8(c.expected))
            << (c.input ? c.input->toStdString() : "null");
}

TEST(TextHelpers, RandomStringsGuidNamesAndVersions)
{
    QRandomGenerator seeded(42);
    EXPECT_TRUE(QRegularExpression(QStringLiteral("^[A-Za-z0-9]{24}$")).match(RandomString::Get(24, &seeded)).hasMatch());
    EXPECT_TRUE(QRegularExpression(QStringLiteral("^[a-f0-9]{16}$")).match(RandomString::GetHex(16)).hasMatch());

    EXPECT_EQ(GuidExtensions::ToUppercaseAsciiLetters(Guid::parse(QStringLiteral("0f8fad5b-d9cb-469f-a165-70867728950e"))),
              QStringLiteral("_0F8FAD5BD9CB469FA16570867728950E"));

    struct Case { Version v; const char* expected; };
    const Case cases[] = {
        {Version(4, 0, 0, 0), "4.0"},
        {Version(4, 1, 2, 0), "4.1.2"},
        {Version(5, 2, 1, 7), "5.2.1.7"},
        {Version(5, 2), "5.2"},
        {Version(5, 2, 3), "5.2.3"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(VersionExtensions::ToBeautifulString(c.v), QString::fromUtf8(c.expected));
}

TEST(InvariantCase, UpperCaseOneToOnePerCodePoint)
{
    struct Case
    {
        const char* text;
        const char* upper;
    };
    const Case cases[] = {
        {"abc xyz 12", "ABC XYZ 12"},
        {"straße", "STRAßE"},           // no full mapping to "SS"
        {"äöü éñ", "ÄÖÜ ÉÑ"},
        {"istanbul", "ISTANBUL"},       // never the Turkish dotted capital
        {"ǆ", "Ǆ"},
        {"𐐨", "𐐀"},                     // a supplementary letter keeps its two units
        {"", ""},
    };
    for (const auto& c : cases)
        EXPECT_EQ(InvariantCase::ToUpper(QString::fromUtf8(c.text)), QString::fromUtf8(c.upper)) << c.text;
    const QString lone = QString(QChar(0xD800)) + u'a';
    EXPECT_EQ(InvariantCase::ToUpper(lone), QString(QChar(0xD800)) + u'A');
}

// The search without a copy answers exactly what upper-casing the text and searching it answers.
TEST(InvariantCase, UpperContainsAgreesWithSearchingTheUpperCasedText)
{
    const QString hi(QChar(0xD801));
    const QString lo(QChar(0xDC28)); // with hi: U+10428, upper-cased U+10400 (D801 DC00)
    const QString texts[] = {QStringLiteral("Straße 12"), QString::fromUtf8("Ǆemal ǆ"), hi + lo + u'x', lo + hi + u'a',
                             hi + hi + lo, QString(), QStringLiteral("m 120 312")};
    const QString needles[] = {QStringLiteral("STRAßE"), QStringLiteral("STRASSE"), QStringLiteral("E 1"),
                               QStringLiteral("12"), QString::fromUtf8("Ǆ"), QString(QChar(0xDC00)),
                               QString(QChar(0xD801)) + QChar(0xDC00) + u'X', lo + hi + u'A', hi, QString(),
                               QStringLiteral("M 12"), QStringLiteral("312 ")};
    for (const QString& text : texts)
        for (const QString& needle : needles)
            EXPECT_EQ(InvariantCase::UpperContains(text, needle), InvariantCase::ToUpper(text).contains(needle))
                << text.toStdString() << " / " << needle.toStdString();
    EXPECT_TRUE(InvariantCase::UpperContains(QStringLiteral("abc"), QString()));
}
