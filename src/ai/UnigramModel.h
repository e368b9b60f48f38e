#pragma once

#include "ai/ITokenizerModel.h"

#include <nlohmann/json_fwd.hpp>

namespace vanrik {

// Unigram language model: the most probable split of a word into vocabulary pieces (Viterbi over the pieces that
// start at each character). A character no piece covers is unknown; runs of unknown characters become one unknown
// token, or their UTF-8 bytes ("<0xF0>") when the file asks for byte fallback.
class UnigramModel final : public ITokenizerModel
{
public:
    explicit UnigramModel(const nlohmann::json& model);

    void Encode(const std::vector<std::u32string>& words, std::vector<std::int64_t>& ids) const override;
    std::optional<std::int64_t> TokenToId(const std::u32string& token) const override;

private:
    static std::uint64_t Key(std::size_t node, char32_t c) { return (static_cast<std::uint64_t>(node) << 21) | c; }
    // The ids of one word, with -1 for each unknown character.
    void Split(const std::u32string& word, std::vector<std::int64_t>& pieces, std::vector<std::size_t>& lengths) const;
    void EmitUnknown(const std::u32string& text, std::vector<std::int64_t>& ids) const;

    std::vector<double> m_scores;
    std::int64_t m_unknownId = 0;
    double m_unknownScore = 0;
    bool m_byteFallback = false;
    TokenVocabulary m_byteTokens;
    // A trie of the pieces: child by (node, character); per node the id of the piece ending there, or -1.
    std::unordered_map<std::uint64_t, std::size_t> m_children;
    std::vector<std::int64_t> m_pieceAt{-1};
};

} // namespace vanrik
