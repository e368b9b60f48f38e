#include "ai/BpeModel.h"

#include "ai/TokenizerJson.h"
#include "ai/TokenizerText.h"

#include <nlohmann/json.hpp>

namespace vanrik {

namespace {

constexpr char32_t kPairSeparator = 0x110000;

std::u32string PairKey(const std::u32string& left, const std::u32string& right)
{
    std::u32string key;
    key.reserve(left.size() + right.size() + 1);
    key.append(left);
    key.push_back(kPairSeparator);
    key.append(right);
    return key;
}

std::u32string OptionalText(const nlohmann::json& model, const char* key)
{
    return TokenizerJson::Optional(model, key) ? TokenizerJson::Text(model, key) : std::u32string();
}

} // namespace

BpeModel::BpeModel(const nlohmann::json& model, const TokenVocabulary& addedTokens)
    : m_vocabulary(TokenizerJson::Vocabulary(model))
{
    for (const auto& [content, id] : addedTokens)
        m_vocabulary[content] = id;
    const nlohmann::json& merges = TokenizerJson::Member(model, "merges");
    if (!merges.is_array())
        TokenizerJson::Malformed(QStringLiteral("the merges are not a list"));
    m_ranks.reserve(merges.size());
    for (std::size_t rank = 0; rank < merges.size(); ++rank) {
        const nlohmann::json& merge = merges[rank];
        std::u32string left;
        std::u32string right;
        if (merge.is_array() && merge.size() == 2) {
            left = TokenizerJson::Text(merge[0]);
            right = TokenizerJson::Text(merge[1]);
        } else if (merge.is_string()) {
            // "a b": the two tokens of older files, split at the first space.
            const std::u32string text = TokenizerJson::Text(merge);
            const std::size_t space = text.find(U' ');
            if (space == std::u32string::npos)
                TokenizerJson::Malformed(QStringLiteral("the merge \"%1\" is not two tokens").arg(QString::fromStdU32String(text)));
            left = text.substr(0, space);
            right = text.substr(space + 1, text.find(U' ', space + 1) - space - 1);
        } else {
            TokenizerJson::Malformed(QStringLiteral("a merge is neither a text nor a pair"));
        }
        // A pair named twice keeps its later rank, as in the reference.
        m_ranks[PairKey(left, right)] = rank;
    }
    if (TokenizerJson::Optional(model, "unk_token")) {
        const auto it = m_vocabulary.find(TokenizerJson::Text(model, "unk_token"));
        if (it == m_vocabulary.end())
            TokenizerJson::Malformed(QStringLiteral("the unknown token is not in the vocabulary"));
        m_unknownId = it->second;
    }
    m_endOfWordSuffix = OptionalText(model, "end_of_word_suffix");
    m_continuingSubwordSuffix = OptionalText(model, "continuing_subword_suffix");
    m_byteFallback = TokenizerJson::Bool(model, "byte_fallback", false);
    m_fuseUnknown = TokenizerJson::Bool(model, "fuse_unk", false);
    m_ignoreMerges = TokenizerJson::Bool(model, "ignore_merges", false);
}

std::optional<std::size_t> BpeModel::Rank(const std::u32string& left, const std::u32string& right) const
{
    const auto it = m_ranks.find(PairKey(left, right));
    return it == m_ranks.end() ? std::nullopt : std::optional<std::size_t>(it->second);
}

void BpeModel::Merge(const std::u32string& word, std::vector<std::u32string>& symbols) const
{
    symbols.clear();
    for (const char32_t c : word)
        symbols.emplace_back(1, c);
    if (!m_endOfWordSuffix.empty())
        symbols.back().append(m_endOfWordSuffix);
    if (symbols.size() > 1) {
        // The rank of each neighbour pair, updated around every merge instead of looked up again.
        std::vector<std::optional<std::size_t>> ranks(symbols.size() - 1);
        for (std::size_t i = 0; i + 1 < symbols.size(); ++i)
            ranks[i] = Rank(symbols[i], symbols[i + 1]);
        for (;;) {
            std::optional<std::size_t> best;
            std::size_t at = 0;
            for (std::size_t i = 0; i < ranks.size(); ++i) {
                if (ranks[i] && (!best || *ranks[i] < *best)) {
                    best = ranks[i];
                    at = i;
                }
            }
            if (!best)
                break;
            symbols[at].append(symbols[at + 1]);
            symbols.erase(symbols.begin() + static_cast<std::ptrdiff_t>(at) + 1);
            ranks.erase(ranks.begin() + static_cast<std::ptrdiff_t>(at));
            if (at < ranks.size())
                ranks[at] = Rank(symbols[at], symbols[at + 1]);
            if (at > 0)
                ranks[at - 1] = Rank(symbols[at - 1], symbols[at]);
        }
    }
    if (!m_continuingSubwordSuffix.empty())
        for (std::size_t i = 0; i + 1 < symbols.size(); ++i)
            symbols[i].append(m_continuingSubwordSuffix);
}

void BpeModel::Emit(const std::u32string& symbol, std::vector<std::int64_t>& ids, std::size_t first) const
{
    if (const auto it = m_vocabulary.find(symbol); it != m_vocabulary.end()) {
        if (!(m_fuseUnknown && m_unknownId && it->second == *m_unknownId && ids.size() > first && ids.back() == it->second))
            ids.push_back(it->second);
        return;
    }
    if (m_byteFallback) {
        std::vector<std::int64_t> bytes;
        const std::string utf8 = TokenizerText::ToUtf8(symbol);
        for (const char b : utf8) {
            const auto it = m_vocabulary.find(TokenizerText::ByteTokenName(static_cast<unsigned char>(b)));
            if (it == m_vocabulary.end())
                break;
            bytes.push_back(it->second);
        }
        if (bytes.size() == utf8.size()) {
            ids.insert(ids.end(), bytes.begin(), bytes.end());
            return;
        }
    }
    // Fused, a run of unknown pieces of this text becomes one unknown token.
    if (m_unknownId && !(m_fuseUnknown && ids.size() > first && ids.back() == *m_unknownId))
        ids.push_back(*m_unknownId);
}

void BpeModel::Encode(const std::vector<std::u32string>& words, std::vector<std::int64_t>& ids) const
{
    const std::size_t first = ids.size();
    std::vector<std::u32string> symbols;
    for (const std::u32string& word : words) {
        if (m_ignoreMerges) {
            if (const auto it = m_vocabulary.find(word); it != m_vocabulary.end()) {
                ids.push_back(it->second);
                continue;
            }
        }
        if (word.empty())
            continue;
        Merge(word, symbols);
        for (const std::u32string& symbol : symbols)
            Emit(symbol, ids, first);
    }
}

std::optional<std::int64_t> BpeModel::TokenToId(const std::u32string& token) const
{
    const auto it = m_vocabulary.find(token);
    return it == m_vocabulary.end() ? std::nullopt : std::optional<std::int64_t>(it->second);
}

} // namespace vanrik
