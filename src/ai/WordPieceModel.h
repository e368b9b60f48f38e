#pragma once

#include "ai/ITokenizerModel.h"

#include <nlohmann/json_fwd.hpp>

namespace vanrik {

// Greedy longest-match-first sub-words; continuations carry the prefix ("##"), and a word that cannot be
// covered whole becomes the unknown token.
class WordPieceModel final : public ITokenizerModel
{
public:
    // addedTokens extend the vocabulary, as they do in the reference.
    WordPieceModel(const nlohmann::json& model, const TokenVocabulary& addedTokens);

    void Encode(const std::vector<std::u32string>& words, std::vector<std::int64_t>& ids) const override;
    std::optional<std::int64_t> TokenToId(const std::u32string& token) const override;

private:
    TokenVocabulary m_vocabulary;
    std::u32string m_prefix;
    std::int64_t m_unknownId = 0;
    std::size_t m_maxCharsPerWord = 100;
};

} // namespace vanrik
