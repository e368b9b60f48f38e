#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <unordered_map>
#include <vector>

namespace vanrik {

using TokenVocabulary = std::unordered_map<std::u32string, std::int64_t>;

// The "model" of tokenizer.json: turns the pre-tokenized words of one piece of text into token ids.
class ITokenizerModel
{
public:
    virtual ~ITokenizerModel() = default;
    // Appends the ids of the words; runs of unknown words may be fused into one unknown token.
    virtual void Encode(const std::vector<std::u32string>& words, std::vector<std::int64_t>& ids) const = 0;
    // The id of one whole token, if the vocabulary has it.
    virtual std::optional<std::int64_t> TokenToId(const std::u32string& token) const = 0;
};

} // namespace vanrik
