#include "ai/UnigramModel.h"

#include "ai/TokenizerJson.h"
#include "ai/TokenizerText.h"

#include <nlohmann/json.hpp>

#include <algorithm>
#include <limits>

namespace vanrik {

UnigramModel::UnigramModel(const nlohmann::json& model)
{
    const nlohmann::json& vocab = TokenizerJson::Member(model, "vocab");
    if (!vocab.is_array() || vocab.empty())
        TokenizerJson::Malformed(QStringLiteral("the vocabulary is not a list of pieces"));
    m_scores.reserve(vocab.size());
    // About one trie node per character of the longer pieces; reserved so that loading does not rehash.
    m_children.reserve(vocab.size() * 6);
    double minimum = std::numeric_limits<double>::infinity();
    for (std::size_t id = 0; id < vocab.size(); ++id) {
        const nlohmann::json& entry = vocab[id];
        if (!entry.is_array() || entry.size() != 2 || !entry[1].is_number())
            TokenizerJson::Malformed(QStringLiteral("a piece is not a text and its score"));
        const std::u32string piece = TokenizerJson::Text(entry[0]);
        const double score = entry[1].get<double>();
        m_scores.push_back(score);
        minimum = std::min(minimum, score);
        // A piece named twice answers with its later id, as in the reference.
        std::size_t node = 0;
        for (const char32_t c : piece) {
            const auto [it, inserted] = m_children.try_emplace(Key(node, c), m_pieceAt.size());
            if (inserted)
                m_pieceAt.push_back(-1);
            node = it->second;
        }
        if (node != 0)
            m_pieceAt[node] = static_cast<std::int64_t>(id);
        if (piece.size() == 6 && piece.compare(0, 3, U"<0x") == 0 && piece[5] == U'>')
            m_byteTokens[piece] = static_cast<std::int64_t>(id);
    }
    m_unknownId = TokenizerJson::Integer(TokenizerJson::Member(model, "unk_id"));
    if (m_unknownId < 0 || static_cast<std::size_t>(m_unknownId) >= m_scores.size())
        TokenizerJson::Malformed(QStringLiteral("the unknown piece is not in the vocabulary"));
    // Unknown characters score well below every piece, so that any covering split wins.
    m_unknownScore = minimum - 10.0;
    m_scores[static_cast<std::size_t>(m_unknownId)] = m_unknownScore;
    m_byteFallback = TokenizerJson::Bool(model, "byte_fallback", false);
}

void UnigramModel::Split(const std::u32string& word, std::vector<std::int64_t>& pieces,
                         std::vector<std::size_t>& lengths) const
{
    const std::size_t n = word.size();
    // Best score of a split of the first i characters, and the piece that ends it. On equal scores the piece that
    // starts earliest wins, as the reference visits them.
    std::vector<double> best(n + 1, 0.0);
    std::vector<bool> reached(n + 1, false);
    std::vector<std::size_t> from(n + 1, 0);
    std::vector<std::int64_t> piece(n + 1, -1);
    reached[0] = true;
    auto offer = [&](std::size_t begin, std::size_t end, std::int64_t id, double score) {
        const double candidate = best[begin] + score;
        if (!reached[end] || candidate > best[end]) {
            reached[end] = true;
            best[end] = candidate;
            from[end] = begin;
            piece[end] = id;
        }
    };
    for (std::size_t begin = 0; begin < n; ++begin) {
        bool single = false;
        std::size_t node = 0;
        for (std::size_t end = begin; end < n; ++end) {
            const auto it = m_children.find(Key(node, word[end]));
            if (it == m_children.end())
                break;
            node = it->second;
            const std::int64_t id = m_pieceAt[node];
            if (id >= 0) {
                offer(begin, end + 1, id, m_scores[static_cast<std::size_t>(id)]);
                single = single || end == begin;
            }
        }
        if (!single)
            offer(begin, begin + 1, -1, m_unknownScore);
    }
    const std::size_t first = pieces.size();
    for (std::size_t end = n; end > 0; end = from[end]) {
        pieces.push_back(piece[end]);
        lengths.push_back(end - from[end]);
    }
    std::reverse(pieces.begin() + static_cast<std::ptrdiff_t>(first), pieces.end());
    std::reverse(lengths.begin() + static_cast<std::ptrdiff_t>(first), lengths.end());
}

void UnigramModel::EmitUnknown(const std::u32string& text, std::vector<std::int64_t>& ids) const
{
    if (m_byteFallback) {
        std::vector<std::int64_t> bytes;
        const std::string utf8 = TokenizerText::ToUtf8(text);
        for (const char b : utf8) {
            const auto it = m_byteTokens.find(TokenizerText::ByteTokenName(static_cast<unsigned char>(b)));
            if (it == m_byteTokens.end())
                break;
            bytes.push_back(it->second);
        }
        if (bytes.size() == utf8.size()) {
            ids.insert(ids.end(), bytes.begin(), bytes.end());
            return;
        }
    }
    ids.push_back(m_unknownId);
}

void UnigramModel::Encode(const std::vector<std::u32string>& words, std::vector<std::int64_t>& ids) const
{
    std::vector<std::int64_t> pieces;
    std::vector<std::size_t> lengths;
    std::u32string text;
    for (const std::u32string& word : words) {
        Split(word, pieces, lengths);
        text.append(word);
    }
    // Runs of unknown characters, also across words, are fused into one unknown token.
    std::size_t offset = 0;
    for (std::size_t i = 0; i < pieces.size();) {
        if (pieces[i] >= 0 && pieces[i] != m_unknownId) {
            ids.push_back(pieces[i]);
            offset += lengths[i++];
            continue;
        }
        std::size_t length = 0;
        while (i < pieces.size() && (pieces[i] < 0 || pieces[i] == m_unknownId))
            length += lengths[i++];
        EmitUnknown(text.substr(offset, length), ids);
        offset += length;
    }
}

std::optional<std::int64_t> UnigramModel::TokenToId(const std::u32string& token) const
{
    std::size_t node = 0;
    for (const char32_t c : token) {
        const auto it = m_children.find(Key(node, c));
        if (it == m_children.end())
            return std::nullopt;
        node = it->second;
    }
    return m_pieceAt[node] >= 0 ? std::optional<std::int64_t>(m_pieceAt[node]) : std::nullopt;
}

} // namespace vanrik
