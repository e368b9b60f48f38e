#include "utility/HtmlDecoder.h"

#include <gtest/gtest.h>

using namespace vanrik;

TEST(HtmlDecoderTest, DecodesNamedAndNumericReferencesAndKeepsTheRest)
{
    const struct
    {
        const char16_t* in;
        const char16_t* out;
    } cases[] = {
        {u"&lt;p&gt;Hello&lt;/p&gt;&amp;nbsp;", u"<p>Hello</p>&nbsp;"},
        {u"Stra&szlig;e &auml;&Ouml; &euro; &hellip;", u"Straße äÖ € …"},
        {u"&#228;&#xE4;&#XE4;&#128512;", u"äää😀"},
        {u"&nbsp;", u"\u00A0"},
        // Unknown names, missing ";", surrogates and numbers beyond Unicode stay as written.
        {u"&bogus; &amp &#xD800; &#1114112; & ;", u"&bogus; &amp &#xD800; &#1114112; & ;"},
        {u"&&amp;;", u"&&;"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(HtmlDecoder::Decode(QString::fromUtf16(c.in)), QString::fromUtf16(c.out)) << QString::fromUtf16(c.in).toStdString();
}
