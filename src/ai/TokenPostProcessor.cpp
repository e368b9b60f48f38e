#include "ai/TokenPostProcessor.h"

#include "ai/TokenizerJson.h"

#include <nlohmann/json.hpp>

#include <algorithm>

namespace vanrik {

namespace {

std::int64_t Resolve(const std::u32string& token, const TokenPostProcessor::Lookup& lookup)
{
    const std::optional<std::int64_t> id = lookup(token);
    if (!id)
        TokenizerJson::Malformed(QStringLiteral("the special token \"%1\" is not in the vocabulary")
                                     .arg(QString::fromStdU32String(token)));
    return *id;
}

// A ["[CLS]", 101] pair of BERT and RoBERTa processing.
std::int64_t PairId(const nlohmann::json& processor, const char* key)
{
    const nlohmann::json& pair = TokenizerJson::Member(processor, key);
    if (!pair.is_array() || pair.size() != 2)
        TokenizerJson::Malformed(QStringLiteral("\"%1\" is not a token and its id").arg(QLatin1String(key)));
    return TokenizerJson::Integer(pair[1]);
}

} // namespace

TokenPostProcessor::TokenPostProcessor(const nlohmann::json& postProcessor, const Lookup& lookup)
{
    if (!postProcessor.is_null())
        Add(postProcessor, lookup);
}

void TokenPostProcessor::Add(const nlohmann::json& postProcessor, const Lookup& lookup)
{
    const std::string kind = TokenizerJson::Kind(postProcessor, "post-processor");
    if (kind == "Sequence") {
        const nlohmann::json& list = TokenizerJson::Member(postProcessor, "processors");
        if (!list.is_array())
            TokenizerJson::Malformed(QStringLiteral("the processors of a Sequence are not a list"));
        for (const nlohmann::json& item : list)
            Add(item, lookup);
        return;
    }
    if (kind == "ByteLevel")
        return; // it only moves offsets, the ids stay as they are
    Stage stage;
    if (kind == "BertProcessing" || kind == "RobertaProcessing") {
        stage.push_back({false, {PairId(postProcessor, "cls")}});
        stage.push_back({true, {}});
        stage.push_back({false, {PairId(postProcessor, "sep")}});
    } else if (kind == "TemplateProcessing") {
        const nlohmann::json& single = TokenizerJson::Member(postProcessor, "single");
        if (!single.is_array())
            TokenizerJson::Malformed(QStringLiteral("the single template is not a list"));
        const nlohmann::json* specials = TokenizerJson::Optional(postProcessor, "special_tokens");
        for (const nlohmann::json& item : single) {
            if (const nlohmann::json* sequence = TokenizerJson::Optional(item, "Sequence")) {
                // A single text fills only sequence A.
                if (TokenizerJson::Text(*sequence, "id") == U"A")
                    stage.push_back({true, {}});
                continue;
            }
            const nlohmann::json& special = TokenizerJson::Member(item, "SpecialToken");
            const std::string& name = TokenizerJson::Member(special, "id").get_ref<const std::string&>();
            Item token;
            const nlohmann::json* entry = specials ? TokenizerJson::Optional(*specials, name.c_str()) : nullptr;
            if (const nlohmann::json* ids = entry ? TokenizerJson::Optional(*entry, "ids") : nullptr) {
                if (!ids->is_array())
                    TokenizerJson::Malformed(QStringLiteral("the ids of a special token are not a list"));
                for (const nlohmann::json& id : *ids)
                    token.ids.push_back(TokenizerJson::Integer(id));
            } else {
                token.ids.push_back(Resolve(TokenizerJson::Decode(name), lookup));
            }
            stage.push_back(std::move(token));
        }
    } else {
        TokenizerJson::Unsupported("post-processor", kind);
    }
    m_stages.push_back(std::move(stage));
}

std::size_t TokenPostProcessor::AddedCount() const
{
    std::size_t count = 0;
    for (const Stage& stage : m_stages)
        for (const Item& item : stage)
            count += item.ids.size();
    return count;
}

std::vector<std::int64_t> TokenPostProcessor::Apply(std::vector<std::int64_t> ids) const
{
    for (const Stage& stage : m_stages) {
        std::vector<std::int64_t> result;
        result.reserve(ids.size() + 4);
        for (const Item& item : stage) {
            if (item.sequence)
                result.insert(result.end(), ids.begin(), ids.end());
            else
                result.insert(result.end(), item.ids.begin(), item.ids.end());
        }
        ids = std::move(result);
    }
    return ids;
}

std::optional<std::int64_t> TokenPostProcessor::MaxId() const
{
    std::optional<std::int64_t> largest;
    for (const Stage& stage : m_stages)
        for (const Item& item : stage)
            for (const std::int64_t id : item.ids)
                largest = std::max(largest.value_or(id), id);
    return largest;
}

} // namespace vanrik
