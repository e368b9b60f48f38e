#pragma once

#include <nlohmann/json_fwd.hpp>

#include <memory>
#include <string>
#include <vector>

namespace vanrik {

class TokenizerPattern;

// The "normalizer" of tokenizer.json: Unicode forms, case, accents, replacements and their sequences, applied
// in order.
class TokenNormalizer
{
public:
    // Null for a null normalizer.
    static std::unique_ptr<TokenNormalizer> FromJson(const nlohmann::json& normalizer);
    ~TokenNormalizer();

    std::u32string Normalize(const std::u32string& text) const;

private:
    enum class Kind { Nfc, Nfd, Nfkc, Nfkd, Lowercase, StripAccents, Bert, Replace, Prepend, Strip };
    struct Step
    {
        Kind kind;
        bool cleanText = false;
        bool handleChineseChars = false;
        bool lowercase = false;
        // BERT: a missing "strip_accents" follows "lowercase".
        bool stripAccents = false;
        bool stripLeft = false;
        bool stripRight = false;
        std::u32string content;
        std::shared_ptr<TokenizerPattern> pattern;
    };

    void Add(const nlohmann::json& normalizer);
    static std::u32string Apply(const Step& step, const std::u32string& text);

    std::vector<Step> m_steps;
};

} // namespace vanrik
