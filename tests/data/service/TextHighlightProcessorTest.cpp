#include "data/service/TextHighlightProcessor.h"

#include <gtest/gtest.h>

using namespace vanrik;

namespace {

const QString kEllipsis = QString(QChar(0x2026));

} // namespace

TEST(TextHighlightProcessorTest, ExcerptsAndMarkedRanges)
{
    struct Case
    {
        QString text;
        QString term;
        int maxLength;
        QString excerpt;
        std::optional<QList<HighlightRange>> ranges;
    };
    const QString thirtyTwo = QStringLiteral("0123456789 Rauch 123456789012345");
    ASSERT_EQ(thirtyTwo.size(), 32);
    const QString longText = QStringLiteral("Bitte den Melder im Flur tauschen, er ist defekt seit Mai");
    const Case cases[] = {
        // Six characters at 11 of 32: the window starts at 0 and takes the left side's spare character.
        {thirtyTwo.left(11) + "Rauchx" + thirtyTwo.mid(17), "rauchx", 30, thirtyTwo.left(11) + "Rauchx" + thirtyTwo.mid(17, 13) + kEllipsis,
         QList<HighlightRange>{{11, 6}}},
        // A short text is shown whole.
        {"Melder tauschen", "melder", 30, "Melder tauschen", QList<HighlightRange>{{0, 6}}},
        // A match at the very end: all the context goes to the left.
        {longText, "mai", 30, kEllipsis + longText.mid(28), QList<HighlightRange>{{27, 3}}},
        // The longest term is absent (the comment matched through another field): whole and unmarked.
        {longText, "flur anna@example.org", 30, longText, std::nullopt},
        // The shorter term lies outside the excerpt: only the longer one is marked.
        {longText, "bitte defekt", 20, kEllipsis + longText.mid(35, 20) + kEllipsis, QList<HighlightRange>{{8, 6}}},
        // Both terms inside: each marked at its first place, in the text's own casing.
        {"Melder im Flur tauschen", "FLUR melder", 30, "Melder im Flur tauschen", QList<HighlightRange>{{0, 6}, {10, 4}}},
        // Blanks only: the empty term is found at 0.
        {"Melder", "  ", 30, "Melder", QList<HighlightRange>{{0, 0}}},
    };
    for (const auto& c : cases) {
        const auto [excerpt, ranges] = TextHighlightProcessor::ProcessSearchResult(c.text, c.term, c.maxLength);
        EXPECT_EQ(excerpt, c.excerpt) << qPrintable(c.term);
        EXPECT_EQ(ranges, c.ranges) << qPrintable(c.term);
    }
}
