#pragma once

#include "ai/AddedTokenSplitter.h"
#include "ai/ITokenizerModel.h"
#include "ai/Tokenizer.h"

#include <nlohmann/json_fwd.hpp>

#include <memory>
#include <optional>

namespace vanrik {

class PreTokenizer;
class TokenNormalizer;
class TokenPostProcessor;

// A tokenizer.json read whole: added tokens, normalizer, pre-tokenizer, model, truncation and post-processor,
// applied in that order. Immutable once built, so Encode may run on several threads at once.
class PipelineTokenizer final : public Tokenizer
{
public:
    explicit PipelineTokenizer(const nlohmann::json& document);
    ~PipelineTokenizer() override;

    TokenizerEncoding Encode(const QString& text) const override;
    std::optional<std::size_t> MaxLength() const override { return m_maxLength; }
    std::optional<std::int64_t> MaxId() const override { return m_maxId; }

private:
    struct AddedToken
    {
        std::int64_t id = 0;
        bool stripLeft = false;
        bool stripRight = false;
    };

    void ReadAddedTokens(const nlohmann::json& document);
    void ReadTruncation(const nlohmann::json& document);
    const AddedToken* FindAdded(const std::u32string& text) const;
    // Removes the white space that an added token's lstrip and rstrip swallow from its neighbours.
    void StripAroundAdded(std::vector<std::u32string>& pieces) const;
    void EncodeSection(const std::u32string& section, std::size_t sectionIndex, std::vector<std::int64_t>& ids) const;

    std::unique_ptr<TokenNormalizer> m_normalizer;
    std::unique_ptr<PreTokenizer> m_preTokenizer;
    std::unique_ptr<ITokenizerModel> m_model;
    std::unique_ptr<TokenPostProcessor> m_postProcessor;
    std::unordered_map<std::u32string, AddedToken> m_added;
    TokenVocabulary m_addedVocabulary;
    AddedTokenSplitter m_rawSplitter;
    AddedTokenSplitter m_normalizedSplitter;
    std::optional<std::size_t> m_maxLength;
    std::optional<std::int64_t> m_maxId;
    bool m_truncateLeft = false;
};

} // namespace vanrik
