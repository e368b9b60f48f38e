#pragma once

#include <nlohmann/json_fwd.hpp>

#include <unicode/uversion.h>

#include <memory>
#include <string>
#include <utility>
#include <vector>

U_NAMESPACE_BEGIN
class RegexPattern;
U_NAMESPACE_END

namespace vanrik {

// A {"String": ...} or {"Regex": ...} pattern of tokenizer.json, compiled once; matching is thread-safe.
class TokenizerPattern
{
public:
    explicit TokenizerPattern(const nlohmann::json& pattern);
    ~TokenizerPattern();
    TokenizerPattern(const TokenizerPattern&) = delete;
    TokenizerPattern& operator=(const TokenizerPattern&) = delete;

    // Every non-overlapping match as [begin, end) in code points; empty matches are left out.
    std::vector<std::pair<std::size_t, std::size_t>> Matches(const std::u32string& text) const;
    std::u32string ReplaceAll(const std::u32string& text, const std::u32string& content) const;

private:
    std::unique_ptr<icu::RegexPattern> m_regex;
};

} // namespace vanrik
