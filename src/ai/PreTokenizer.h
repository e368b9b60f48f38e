#pragma once

#include <nlohmann/json_fwd.hpp>

#include <memory>
#include <string>
#include <vector>

namespace vanrik {

class TokenizerPattern;

// The "pre_tokenizer" of tokenizer.json: splits normalized text into the words the model encodes one by one.
class PreTokenizer
{
public:
    // Null for a null pre-tokenizer.
    static std::unique_ptr<PreTokenizer> FromJson(const nlohmann::json& preTokenizer);
    ~PreTokenizer();

    // sectionIndex counts the pieces of the text between added tokens; "first" prefixes only the first.
    std::vector<std::u32string> Split(const std::u32string& text, std::size_t sectionIndex) const;

private:
    enum class Kind { Bert, Whitespace, WhitespaceSplit, Metaspace, ByteLevel, Split, Punctuation, Digits };
    enum class Behavior { Removed, Isolated, MergedWithPrevious, MergedWithNext, Contiguous };
    enum class Prepend { Always, First, Never };
    struct Step
    {
        Kind kind;
        bool flag = false; // ByteLevel: add a prefix space; Digits: one piece per digit; Split: invert
        bool useRegex = true;
        std::u32string replacement;
        Prepend prepend = Prepend::Always;
        Behavior behavior = Behavior::Isolated;
        std::shared_ptr<TokenizerPattern> pattern;
    };

    void Add(const nlohmann::json& preTokenizer);
    static void Apply(const Step& step, const std::u32string& piece, std::size_t sectionIndex,
                      std::vector<std::u32string>& out);
    static void SplitByPattern(const Step& step, const std::u32string& piece, std::vector<std::u32string>& out);

    std::vector<Step> m_steps;
};

} // namespace vanrik
