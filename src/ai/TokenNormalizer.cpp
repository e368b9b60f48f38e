#include "ai/TokenNormalizer.h"

#include "ai/TokenizerJson.h"
#include "ai/TokenizerPattern.h"
#include "ai/TokenizerText.h"

#include <nlohmann/json.hpp>
#include <unicode/locid.h>
#include <unicode/normalizer2.h>
#include <unicode/unistr.h>
#include <unicode/ustring.h>

namespace vanrik {

namespace {

icu::UnicodeString ToIcu(const std::u32string& text)
{
    return icu::UnicodeString::fromUTF32(reinterpret_cast<const UChar32*>(text.data()), static_cast<int32_t>(text.size()));
}

std::u32string FromIcu(const icu::UnicodeString& text)
{
    std::u32string result(static_cast<std::size_t>(text.countChar32()), U'\0');
    UErrorCode status = U_ZERO_ERROR;
    const int32_t length = text.toUTF32(reinterpret_cast<UChar32*>(result.data()), static_cast<int32_t>(result.size()), status);
    result.resize(static_cast<std::size_t>(std::max(length, 0)));
    return result;
}

std::u32string UnicodeForm(const std::u32string& text, const icu::Normalizer2* (*instance)(UErrorCode&))
{
    UErrorCode status = U_ZERO_ERROR;
    const icu::Normalizer2* normalizer = instance(status);
    if (U_FAILURE(status))
        return text;
    const icu::UnicodeString result = normalizer->normalize(ToIcu(text), status);
    return U_FAILURE(status) ? text : FromIcu(result);
}

// Full lower-case mapping without a language, context included (a final sigma), as the reference does.
std::u32string Lower(const std::u32string& text)
{
    bool ascii = true;
    for (const char32_t c : text)
        ascii = ascii && c < 0x80;
    if (ascii) {
        std::u32string result = text;
        for (char32_t& c : result)
            if (c >= U'A' && c <= U'Z')
                c += U'a' - U'A';
        return result;
    }
    icu::UnicodeString icuText = ToIcu(text);
    icuText.toLower(icu::Locale::getRoot());
    return FromIcu(icuText);
}

std::u32string RemoveIf(const std::u32string& text, bool (*predicate)(char32_t))
{
    std::u32string result;
    result.reserve(text.size());
    for (const char32_t c : text)
        if (!predicate(c))
            result.push_back(c);
    return result;
}

std::u32string BertStripAccents(const std::u32string& text)
{
    return RemoveIf(UnicodeForm(text, &icu::Normalizer2::getNFDInstance), &TokenizerText::IsNonSpacingMark);
}

} // namespace

std::unique_ptr<TokenNormalizer> TokenNormalizer::FromJson(const nlohmann::json& normalizer)
{
    if (normalizer.is_null())
        return nullptr;
    auto result = std::unique_ptr<TokenNormalizer>(new TokenNormalizer());
    result->Add(normalizer);
    return result;
}

TokenNormalizer::~TokenNormalizer() = default;

void TokenNormalizer::Add(const nlohmann::json& normalizer)
{
    const std::string kind = TokenizerJson::Kind(normalizer, "normalizer");
    Step step{};
    if (kind == "Sequence") {
        const nlohmann::json& list = TokenizerJson::Member(normalizer, "normalizers");
        if (!list.is_array())
            TokenizerJson::Malformed(QStringLiteral("the normalizers of a Sequence are not a list"));
        for (const nlohmann::json& item : list)
            Add(item);
        return;
    }
    if (kind == "NFC") {
        step.kind = Kind::Nfc;
    } else if (kind == "NFD") {
        step.kind = Kind::Nfd;
    } else if (kind == "NFKC") {
        step.kind = Kind::Nfkc;
    } else if (kind == "NFKD") {
        step.kind = Kind::Nfkd;
    } else if (kind == "Lowercase") {
        step.kind = Kind::Lowercase;
    } else if (kind == "StripAccents") {
        step.kind = Kind::StripAccents;
    } else if (kind == "BertNormalizer") {
        step.kind = Kind::Bert;
        step.cleanText = TokenizerJson::Bool(normalizer, "clean_text", false);
        step.handleChineseChars = TokenizerJson::Bool(normalizer, "handle_chinese_chars", false);
        step.lowercase = TokenizerJson::Bool(normalizer, "lowercase", false);
        step.stripAccents = TokenizerJson::Bool(normalizer, "strip_accents", step.lowercase);
    } else if (kind == "Replace") {
        step.kind = Kind::Replace;
        step.pattern = std::make_shared<TokenizerPattern>(TokenizerJson::Member(normalizer, "pattern"));
        step.content = TokenizerJson::Text(normalizer, "content");
    } else if (kind == "Prepend") {
        step.kind = Kind::Prepend;
        step.content = TokenizerJson::Text(normalizer, "prepend");
    } else if (kind == "Strip") {
        step.kind = Kind::Strip;
        step.stripLeft = TokenizerJson::Bool(normalizer, "strip_left", false);
        step.stripRight = TokenizerJson::Bool(normalizer, "strip_right", false);
    } else {
        TokenizerJson::Unsupported("normalizer", kind);
    }
    m_steps.push_back(std::move(step));
}

std::u32string TokenNormalizer::Normalize(const std::u32string& text) const
{
    std::u32string result = text;
    for (const Step& step : m_steps)
        result = Apply(step, result);
    return result;
}

std::u32string TokenNormalizer::Apply(const Step& step, const std::u32string& text)
{
    switch (step.kind) {
    case Kind::Nfc:
        return UnicodeForm(text, &icu::Normalizer2::getNFCInstance);
    case Kind::Nfd:
        return UnicodeForm(text, &icu::Normalizer2::getNFDInstance);
    case Kind::Nfkc:
        return UnicodeForm(text, &icu::Normalizer2::getNFKCInstance);
    case Kind::Nfkd:
        return UnicodeForm(text, &icu::Normalizer2::getNFKDInstance);
    case Kind::Lowercase:
        return Lower(text);
    case Kind::StripAccents:
        return RemoveIf(text, &TokenizerText::IsMark);
    case Kind::Replace:
        return step.pattern->ReplaceAll(text, step.content);
    case Kind::Prepend:
        return step.content + text;
    case Kind::Strip: {
        std::u32string result = step.stripRight ? TokenizerText::TrimEnd(text) : text;
        return step.stripLeft ? TokenizerText::TrimStart(result) : result;
    }
    case Kind::Bert: {
        std::u32string result;
        result.reserve(text.size());
        for (const char32_t c : text) {
            if (step.cleanText && (c == 0 || c == 0xFFFD || TokenizerText::IsControl(c)))
                continue;
            if (step.handleChineseChars && TokenizerText::IsChineseChar(c)) {
                result.push_back(U' ');
                result.push_back(c);
                result.push_back(U' ');
            } else if (step.cleanText && TokenizerText::IsWhitespace(c)) {
                result.push_back(U' ');
            } else {
                result.push_back(c);
            }
        }
        if (step.lowercase)
            result = Lower(result);
        return step.stripAccents ? BertStripAccents(result) : result;
    }
    }
    return text;
}

} // namespace vanrik
