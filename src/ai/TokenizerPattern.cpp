#include "ai/TokenizerPattern.h"

#include "ai/TokenizerJson.h"

#include <nlohmann/json.hpp>
#include <unicode/regex.h>
#include <unicode/unistr.h>

namespace vanrik {

TokenizerPattern::TokenizerPattern(const nlohmann::json& pattern)
{
    const nlohmann::json* literal = TokenizerJson::Optional(pattern, "String");
    const nlohmann::json* regex = TokenizerJson::Optional(pattern, "Regex");
    if ((!literal && !regex) || (literal && !literal->is_string()) || (regex && !regex->is_string()))
        TokenizerJson::Malformed(QStringLiteral("a pattern is neither a String nor a Regex"));
    const std::string& source = (literal ? literal : regex)->get_ref<const std::string&>();
    UErrorCode status = U_ZERO_ERROR;
    UParseError parseError{};
    m_regex.reset(icu::RegexPattern::compile(icu::UnicodeString::fromUTF8(source), literal ? UREGEX_LITERAL : 0,
                                             parseError, status));
    if (U_FAILURE(status) || !m_regex)
        TokenizerJson::Malformed(QStringLiteral("the pattern \"%1\" is not a valid expression (%2)")
                                     .arg(QString::fromStdString(source), QLatin1String(u_errorName(status))));
}

TokenizerPattern::~TokenizerPattern() = default;

std::vector<std::pair<std::size_t, std::size_t>> TokenizerPattern::Matches(const std::u32string& text) const
{
    std::vector<std::pair<std::size_t, std::size_t>> result;
    if (text.empty())
        return result;
    const icu::UnicodeString utf16 =
        icu::UnicodeString::fromUTF32(reinterpret_cast<const UChar32*>(text.data()), static_cast<int32_t>(text.size()));
    // Code point index of every UTF-16 index, so that matches can be handed back on the code points.
    std::vector<std::size_t> codePointAt(static_cast<std::size_t>(utf16.length()) + 1);
    std::size_t codePoint = 0;
    for (int32_t i = 0; i < utf16.length(); ++i) {
        codePointAt[static_cast<std::size_t>(i)] = codePoint;
        if (!U16_IS_LEAD(utf16.charAt(i)) || i + 1 >= utf16.length() || !U16_IS_TRAIL(utf16.charAt(i + 1)))
            ++codePoint;
    }
    codePointAt.back() = codePoint;

    UErrorCode status = U_ZERO_ERROR;
    std::unique_ptr<icu::RegexMatcher> matcher(m_regex->matcher(utf16, status));
    if (U_FAILURE(status))
        return result;
    while (matcher->find(status) && U_SUCCESS(status)) {
        const int32_t begin = matcher->start(status);
        const int32_t end = matcher->end(status);
        if (U_FAILURE(status))
            break;
        if (end > begin)
            result.emplace_back(codePointAt[static_cast<std::size_t>(begin)], codePointAt[static_cast<std::size_t>(end)]);
    }
    return result;
}

std::u32string TokenizerPattern::ReplaceAll(const std::u32string& text, const std::u32string& content) const
{
    std::u32string result;
    std::size_t previous = 0;
    for (const auto& [begin, end] : Matches(text)) {
        result.append(text, previous, begin - previous);
        result.append(content);
        previous = end;
    }
    result.append(text, previous, std::u32string::npos);
    return result;
}

} // namespace vanrik
