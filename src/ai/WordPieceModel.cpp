#include "ai/WordPieceModel.h"

#include "ai/TokenizerJson.h"

#include <nlohmann/json.hpp>

namespace vanrik {

WordPieceModel::WordPieceModel(const nlohmann::json& model, const TokenVocabulary& addedTokens)
    : m_vocabulary(TokenizerJson::Vocabulary(model))
{
    for (const auto& [content, id] : addedTokens)
        m_vocabulary[content] = id;
    m_prefix = TokenizerJson::Optional(model, "continuing_subword_prefix")
                   ? TokenizerJson::Text(model, "continuing_subword_prefix")
                   : std::u32string(U"##");
    const std::u32string unknown = TokenizerJson::Optional(model, "unk_token") ? TokenizerJson::Text(model, "unk_token")
                                                                               : std::u32string(U"[UNK]");
    const auto it = m_vocabulary.find(unknown);
    if (it == m_vocabulary.end())
        TokenizerJson::Malformed(QStringLiteral("the unknown token is not in the vocabulary"));
    m_unknownId = it->second;
    if (const nlohmann::json* max = TokenizerJson::Optional(model, "max_input_chars_per_word"))
        m_maxCharsPerWord = static_cast<std::size_t>(std::max<std::int64_t>(TokenizerJson::Integer(*max), 0));
}

void WordPieceModel::Encode(const std::vector<std::u32string>& words, std::vector<std::int64_t>& ids) const
{
    std::u32string candidate;
    std::vector<std::int64_t> pieces;
    for (const std::u32string& word : words) {
        if (word.size() > m_maxCharsPerWord) {
            ids.push_back(m_unknownId);
            continue;
        }
        pieces.clear();
        bool unknown = false;
        std::size_t start = 0;
        while (start < word.size()) {
            std::size_t end = word.size();
            std::int64_t found = 0;
            bool matched = false;
            while (start < end) {
                candidate.clear();
                if (start > 0)
                    candidate = m_prefix;
                candidate.append(word, start, end - start);
                const auto it = m_vocabulary.find(candidate);
                if (it != m_vocabulary.end()) {
                    found = it->second;
                    matched = true;
                    break;
                }
                --end;
            }
            if (!matched) {
                unknown = true;
                break;
            }
            pieces.push_back(found);
            start = end;
        }
        if (unknown)
            ids.push_back(m_unknownId);
        else
            ids.insert(ids.end(), pieces.begin(), pieces.end());
    }
}

std::optional<std::int64_t> WordPieceModel::TokenToId(const std::u32string& token) const
{
    const auto it = m_vocabulary.find(token);
    return it == m_vocabulary.end() ? std::nullopt : std::optional<std::int64_t>(it->second);
}

} // namespace vanrik
