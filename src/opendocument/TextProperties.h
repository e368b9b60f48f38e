#pragma once

#include "opendocument/OpenDocumentWritable.h"
#include "utility/NText.h"

#include <optional>
#include <vector>

namespace vanrik::opendocument {

// Text properties of a style.
class TextProperties : public OpenDocumentWritable
{
public:
    std::optional<opendocument::FontWeight> FontWeight;
    std::optional<opendocument::Color> Color;
    NText Country;
    std::optional<opendocument::Color> BackgroundColor;
    NText FontFamily;
    std::optional<Measurement> FontSize;
    std::optional<opendocument::FontStyle> FontStyle;
    NText FontVariant;
    NText Hyphenate;
    NText HyphenationPushCharCount;
    NText HyphenationRemainCharCount;
    NText Language;
    NText LetterSpacing;
    NText Script;
    NText TextShadow;
    NText TextTransform;
    NText Condition;
    NText Display;
    NText FontName;
    NText FontNameAsian;
    NText FontNameComplex;
    std::optional<Measurement> FontSizeAsian;
    std::optional<Measurement> FontSizeComplex;
    NText CountryAsian;
    NText CountryComplex;
    NText FontCharset;
    NText FontCharsetAsian;
    NText FontCharsetComplex;
    std::optional<opendocument::LineStyle> TextUnderlineStyle;
    std::optional<opendocument::LineType> TextUnderlineType;

    QString OpenDocumentElementName() const override { return QStringLiteral("text-properties"); }
    QString NamespaceName() const override { return QStringLiteral("style"); }
    const SerializedMembers& GetSerializers() const override { return Serializers(); }
    static const SerializedMembers& Serializers()
    {
        static const SerializedMembers kMembers{
            Attribute<&TextProperties::FontWeight>(u"fo", u"font-weight"),
            Attribute<&TextProperties::Color>(u"fo", u"color"),
            Attribute<&TextProperties::Country>(u"fo", u"country"),
            Attribute<&TextProperties::BackgroundColor>(u"fo", u"background-color"),
            Attribute<&TextProperties::FontFamily>(u"fo", u"font-family"),
            Attribute<&TextProperties::FontSize>(u"fo", u"font-size"),
            Attribute<&TextProperties::FontStyle>(u"fo", u"font-style"),
            Attribute<&TextProperties::FontVariant>(u"fo", u"font-variant"),
            Attribute<&TextProperties::Hyphenate>(u"fo", u"hyphenate"),
            Attribute<&TextProperties::HyphenationPushCharCount>(u"fo", u"hyphenation-push-char-count"),
            Attribute<&TextProperties::HyphenationRemainCharCount>(u"fo", u"hyphenation-remain-char-count"),
            Attribute<&TextProperties::Language>(u"fo", u"language"),
            Attribute<&TextProperties::LetterSpacing>(u"fo", u"letter-spacing"),
            Attribute<&TextProperties::Script>(u"fo", u"script"),
            Attribute<&TextProperties::TextShadow>(u"fo", u"text-shadow"),
            Attribute<&TextProperties::TextTransform>(u"fo", u"text-transform"),
            Attribute<&TextProperties::Condition>(u"text", u"condition"),
            Attribute<&TextProperties::Display>(u"text", u"display"),
            Attribute<&TextProperties::FontName>(u"style", u"font-name"),
            Attribute<&TextProperties::FontNameAsian>(u"style", u"font-name-asian"),
            Attribute<&TextProperties::FontNameComplex>(u"style", u"font-name-complex"),
            Attribute<&TextProperties::FontSizeAsian>(u"style", u"font-size-asian"),
            Attribute<&TextProperties::FontSizeComplex>(u"style", u"font-size-complex"),
            Attribute<&TextProperties::CountryAsian>(u"style", u"country-asian"),
            Attribute<&TextProperties::CountryComplex>(u"style", u"country-complex"),
            Attribute<&TextProperties::FontCharset>(u"style", u"font-charset"),
            Attribute<&TextProperties::FontCharsetAsian>(u"style", u"font-charset-asian"),
            Attribute<&TextProperties::FontCharsetComplex>(u"style", u"font-charset-complex"),
            Attribute<&TextProperties::TextUnderlineStyle>(u"style", u"text-underline-style"),
            Attribute<&TextProperties::TextUnderlineType>(u"style", u"text-underline-type"),
        };
        return kMembers;
    }
};

} // namespace vanrik::opendocument
