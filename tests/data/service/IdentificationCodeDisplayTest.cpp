#include "data/service/IdentificationCodeDisplay.h"

#include <gtest/gtest.h>

using namespace vanrik;

TEST(IdentificationCodeDisplayTest, OnlyPlainCodesAreShown)
{
    struct Case
    {
        NText code;
        NText shown;
    };
    const Case cases[] = {
        {QStringLiteral(" 4711 "), QStringLiteral("4711")},
        {QStringLiteral("RM 12-A"), QStringLiteral("RM 12-A")},                   // inner blanks pass
        {QString::fromUtf8("Ü-𝄞"), QString::fromUtf8("Ü-𝄞")},                     // a valid pair passes
        {std::nullopt, std::nullopt},
        {QStringLiteral("   "), std::nullopt},
        {QStringLiteral("BEGIN:VCARD"), std::nullopt},
        {QStringLiteral("wifi:T:WPA;S:net;P:secret;;"), std::nullopt},          // any letter case
        {QStringLiteral("otpauth://totp/x?secret=A"), std::nullopt},
        {QStringLiteral("smsto:123"), std::nullopt},
        {QStringLiteral("a\tb"), std::nullopt},                                  // control
        {QStringLiteral("a") + QChar(0x2028) + QStringLiteral("b"), std::nullopt}, // line separator
        {QStringLiteral("a") + QChar(0x200B) + QStringLiteral("b"), std::nullopt}, // format
        {QStringLiteral("a") + QChar(0xE000), std::nullopt},                     // private use
        {QStringLiteral("a") + QChar(0xD800), std::nullopt},                     // lone surrogate
        {QStringLiteral("a") + QChar(0xFFFD), std::nullopt},
        {QStringLiteral("  A1  "), QStringLiteral("A1")},
        {QStringLiteral("wifi:S:x;;"), std::nullopt},
        {QStringLiteral("tel123"), QStringLiteral("tel123")},                  // no colon, no prefix
        {QStringLiteral("a b"), QStringLiteral("a b")},
        {QStringLiteral("a") + QChar(0x200D) + QStringLiteral("b"), std::nullopt}, // zero-width joiner
        {QString::fromUtf8("\xF0\x9F\x94\xA5\xF0\x9F\x9A\x92"), QString::fromUtf8("\xF0\x9F\x94\xA5\xF0\x9F\x9A\x92")},
    };
    for (const auto& c : cases)
        EXPECT_EQ(IdentificationCodeDisplay::GetDisplayable(c.code), c.shown) << qPrintable(c.code.value_or("<null>"));
}
