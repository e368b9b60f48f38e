#pragma once

#include "ai/ITokenizerModel.h"

#include <nlohmann/json_fwd.hpp>

#include <optional>

namespace vanrik {

// Byte-pair encoding: the characters of a word are merged pair by pair, the lowest-ranked merge first and the
// leftmost among equals. Pieces outside the vocabulary become their UTF-8 bytes ("<0x41>") when the file asks for
// that, else the unknown token, else nothing.
class BpeModel final : public ITokenizerModel
{
public:
    BpeModel(const nlohmann::json& model, const TokenVocabulary& addedTokens);

    void Encode(const std::vector<std::u32string>& words, std::vector<std::int64_t>& ids) const override;
    std::optional<std::int64_t> TokenToId(const std::u32string& token) const override;

private:
    std::optional<std::size_t> Rank(const std::u32string& left, const std::u32string& right) const;
    void Merge(const std::u32string& word, std::vector<std::u32string>& symbols) const;
    void Emit(const std::u32string& symbol, std::vector<std::int64_t>& ids, std::size_t first) const;

    TokenVocabulary m_vocabulary;
    // Left token, U+110000 (no character), right token.
    std::unordered_map<std::u32string, std::size_t> m_ranks;
    std::optional<std::int64_t> m_unknownId;
    std::u32string m_endOfWordSuffix;
    std::u32string m_continuingSubwordSuffix;
    bool m_byteFallback = false;
    bool m_fuseUnknown = false;
    bool m_ignoreMerges = false;
};

} // namespace vanrik
