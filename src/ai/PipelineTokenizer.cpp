#include "ai/PipelineTokenizer.h"

#include "ai/PreTokenizer.h"
#include "ai/TokenNormalizer.h"
#include "ai/TokenPostProcessor.h"
#include "ai/TokenizerJson.h"
#include "ai/TokenizerText.h"
#include "ai/BpeModel.h"
#include "ai/UnigramModel.h"
#include "ai/WordPieceModel.h"

#include <nlohmann/json.hpp>

#include <algorithm>

namespace vanrik {

namespace {

const nlohmann::json& MemberOrNull(const nlohmann::json& document, const char* key)
{
    static const nlohmann::json null;
    const nlohmann::json* value = TokenizerJson::Optional(document, key);
    return value ? *value : null;
}

// The model kind, also for older files that leave out "type".
std::string ModelKind(const nlohmann::json& model)
{
    if (model.is_object() && !model.contains("type")) {
        const nlohmann::json* vocab = TokenizerJson::Optional(model, "vocab");
        if (vocab && vocab->is_array())
            return "Unigram";
        if (vocab && model.contains("merges"))
            return "BPE";
        if (vocab && model.contains("continuing_subword_prefix"))
            return "WordPiece";
    }
    return TokenizerJson::Kind(model, "model");
}

} // namespace

PipelineTokenizer::PipelineTokenizer(const nlohmann::json& document)
{
    if (!document.is_object())
        TokenizerJson::Malformed(QStringLiteral("the file holds no object"));
    m_normalizer = TokenNormalizer::FromJson(MemberOrNull(document, "normalizer"));
    m_preTokenizer = PreTokenizer::FromJson(MemberOrNull(document, "pre_tokenizer"));
    ReadAddedTokens(document);

    const nlohmann::json& model = TokenizerJson::Member(document, "model");
    const std::string kind = ModelKind(model);
    if (kind == "WordPiece")
        m_model = std::make_unique<WordPieceModel>(model, m_addedVocabulary);
    else if (kind == "BPE")
        m_model = std::make_unique<BpeModel>(model, m_addedVocabulary);
    else if (kind == "Unigram")
        m_model = std::make_unique<UnigramModel>(model);
    else
        TokenizerJson::Unsupported("model", kind);

    m_postProcessor = std::make_unique<TokenPostProcessor>(
        MemberOrNull(document, "post_processor"), [this](const std::u32string& token) -> std::optional<std::int64_t> {
            if (const AddedToken* added = FindAdded(token))
                return added->id;
            return m_model->TokenToId(token);
        });
    ReadTruncation(document);

    auto note = [this](std::int64_t id) { m_maxId = std::max(m_maxId.value_or(id), id); };
    // Unigram pieces are numbered by their place in the list; the other models name each token's id.
    if (const nlohmann::json* vocab = TokenizerJson::Optional(model, "vocab"); vocab && vocab->is_array()) {
        if (!vocab->empty())
            note(static_cast<std::int64_t>(vocab->size()) - 1);
    } else if (vocab && vocab->is_object()) {
        for (const auto& [token, id] : vocab->items())
            if (id.is_number_integer())
                note(id.get<std::int64_t>());
    }
    for (const auto& [content, added] : m_added)
        note(added.id);
    if (const std::optional<std::int64_t> special = m_postProcessor->MaxId())
        note(*special);
}

PipelineTokenizer::~PipelineTokenizer() = default;

void PipelineTokenizer::ReadAddedTokens(const nlohmann::json& document)
{
    const nlohmann::json* list = TokenizerJson::Optional(document, "added_tokens");
    if (!list)
        return;
    if (!list->is_array())
        TokenizerJson::Malformed(QStringLiteral("the added tokens are not a list"));
    for (const nlohmann::json& entry : *list) {
        const std::u32string content = TokenizerJson::Text(entry, "content");
        AddedToken token;
        token.id = TokenizerJson::Integer(TokenizerJson::Member(entry, "id"));
        token.stripLeft = TokenizerJson::Bool(entry, "lstrip", false);
        token.stripRight = TokenizerJson::Bool(entry, "rstrip", false);
        const bool special = TokenizerJson::Bool(entry, "special", false);
        const bool normalized = TokenizerJson::Bool(entry, "normalized", !special);
        m_added[content] = token;
        m_addedVocabulary[content] = token.id;
        // A normalized token is looked for in the normalized text, the others in the text as it was given.
        if (normalized && m_normalizer) {
            const std::u32string normalizedContent = m_normalizer->Normalize(content);
            m_added[normalizedContent] = token;
            m_normalizedSplitter.Add(normalizedContent);
        } else {
            m_rawSplitter.Add(content);
        }
    }
}

void PipelineTokenizer::ReadTruncation(const nlohmann::json& document)
{
    const nlohmann::json* truncation = TokenizerJson::Optional(document, "truncation");
    if (!truncation)
        return;
    const std::int64_t maxLength = TokenizerJson::Integer(TokenizerJson::Member(*truncation, "max_length"));
    if (maxLength < 0)
        TokenizerJson::Malformed(QStringLiteral("the truncation length is negative"));
    m_maxLength = static_cast<std::size_t>(maxLength);
    const nlohmann::json* direction = TokenizerJson::Optional(*truncation, "direction");
    m_truncateLeft = direction && direction->is_string() && direction->get<std::string>() == "Left";
}

const PipelineTokenizer::AddedToken* PipelineTokenizer::FindAdded(const std::u32string& text) const
{
    const auto it = m_added.find(text);
    return it == m_added.end() ? nullptr : &it->second;
}

void PipelineTokenizer::StripAroundAdded(std::vector<std::u32string>& pieces) const
{
    if (m_added.empty())
        return;
    for (std::size_t i = 0; i < pieces.size(); ++i) {
        const AddedToken* token = FindAdded(pieces[i]);
        if (!token)
            continue;
        if (token->stripLeft && i > 0)
            pieces[i - 1] = TokenizerText::TrimEnd(pieces[i - 1]);
        if (token->stripRight && i + 1 < pieces.size())
            pieces[i + 1] = TokenizerText::TrimStart(pieces[i + 1]);
    }
}

void PipelineTokenizer::EncodeSection(const std::u32string& section, std::size_t sectionIndex,
                                      std::vector<std::int64_t>& ids) const
{
    std::vector<std::u32string> pieces =
        m_normalizedSplitter.Split(m_normalizer ? m_normalizer->Normalize(section) : section);
    StripAroundAdded(pieces);
    for (const std::u32string& piece : pieces) {
        if (piece.empty())
            continue;
        if (const AddedToken* token = FindAdded(piece)) {
            ids.push_back(token->id);
            continue;
        }
        if (m_preTokenizer)
            m_model->Encode(m_preTokenizer->Split(piece, sectionIndex), ids);
        else
            m_model->Encode({piece}, ids);
    }
}

TokenizerEncoding PipelineTokenizer::Encode(const QString& text) const
{
    std::vector<std::u32string> sections = m_rawSplitter.Split(TokenizerText::ToCodePoints(text));
    StripAroundAdded(sections);
    std::vector<std::int64_t> ids;
    for (std::size_t i = 0; i < sections.size(); ++i) {
        if (sections[i].empty())
            continue;
        if (const AddedToken* token = FindAdded(sections[i]))
            ids.push_back(token->id);
        else
            EncodeSection(sections[i], i, ids);
    }
    if (m_maxLength) {
        const std::size_t added = m_postProcessor->AddedCount();
        const std::size_t room = *m_maxLength > added ? *m_maxLength - added : 0;
        if (ids.size() > room) {
            if (m_truncateLeft)
                ids.erase(ids.begin(), ids.end() - static_cast<std::ptrdiff_t>(room));
            else
                ids.resize(room);
        }
    }
    TokenizerEncoding encoding;
    encoding.Ids = m_postProcessor->Apply(std::move(ids));
    encoding.AttentionMask.assign(encoding.Ids.size(), 1);
    return encoding;
}

} // namespace vanrik
