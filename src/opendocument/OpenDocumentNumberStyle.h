#pragma once

#include "opendocument/OpenDocumentWritable.h"
#include "opendocument/OpenDocumentNumber.h"
#include "opendocument/TextProperties.h"
#include "utility/NText.h"

#include <optional>
#include <vector>

namespace vanrik::opendocument {

// A number format.
class OpenDocumentNumberStyle : public OpenDocumentWritable
{
public:
    NText Name;
    std::optional<OpenDocumentNumber> Number;
    NText Country;
    NText Language;
    NText RfcLanguageTag;
    NText Script;
    NText Title;
    NText TransliterationCountry;
    NText TransliterationFormat;
    NText TransliterationLanguage;
    NText TransliterationStyle;
    NText DisplayName;
    NText Volatile;
    std::optional<opendocument::TextProperties> TextProperties;

    QString OpenDocumentElementName() const override { return QStringLiteral("number-style"); }
    QString NamespaceName() const override { return QStringLiteral("number"); }
    const SerializedMembers& GetSerializers() const override { return Serializers(); }
    static const SerializedMembers& Serializers()
    {
        static const SerializedMembers kMembers{
            Attribute<&OpenDocumentNumberStyle::Name>(u"style", u"name"),
            Child<&OpenDocumentNumberStyle::Number>(),
            Attribute<&OpenDocumentNumberStyle::Country>(u"number", u"country"),
            Attribute<&OpenDocumentNumberStyle::Language>(u"number", u"language"),
            Attribute<&OpenDocumentNumberStyle::RfcLanguageTag>(u"number", u"rfc-language-tag"),
            Attribute<&OpenDocumentNumberStyle::Script>(u"number", u"script"),
            Attribute<&OpenDocumentNumberStyle::Title>(u"number", u"title"),
            Attribute<&OpenDocumentNumberStyle::TransliterationCountry>(u"number", u"transliteration-country"),
            Attribute<&OpenDocumentNumberStyle::TransliterationFormat>(u"number", u"transliteration-format"),
            Attribute<&OpenDocumentNumberStyle::TransliterationLanguage>(u"number", u"transliteration-language"),
            Attribute<&OpenDocumentNumberStyle::TransliterationStyle>(u"number", u"transliteration-style"),
            Attribute<&OpenDocumentNumberStyle::DisplayName>(u"style", u"display-name"),
            Attribute<&OpenDocumentNumberStyle::Volatile>(u"style", u"volatile"),
            Child<&OpenDocumentNumberStyle::TextProperties>(),
        };
        return kMembers;
    }
};

} // namespace vanrik::opendocument
