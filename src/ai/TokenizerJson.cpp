#include "ai/TokenizerJson.h"

#include "ai/TokenizerText.h"
#include "utility/Errors.h"

#include <nlohmann/json.hpp>

namespace vanrik {

std::string TokenizerJson::Kind(const nlohmann::json& stage, const char* stageName)
{
    if (!stage.is_object())
        Malformed(QStringLiteral("the %1 is not an object").arg(QLatin1String(stageName)));
    const auto it = stage.find("type");
    if (it == stage.end() || !it->is_string())
        Malformed(QStringLiteral("the %1 names no type").arg(QLatin1String(stageName)));
    return it->get<std::string>();
}

void TokenizerJson::Unsupported(const char* stageName, const std::string& kind)
{
    throw NotSupportedError(QStringLiteral("The tokenizer %1 \"%2\" is not supported.")
                                .arg(QLatin1String(stageName), QString::fromStdString(kind)));
}

void TokenizerJson::Malformed(const QString& what)
{
    throw FormatError(QStringLiteral("The tokenizer file is malformed: %1.").arg(what));
}

const nlohmann::json& TokenizerJson::Member(const nlohmann::json& object, const char* key)
{
    if (!object.is_object())
        Malformed(QStringLiteral("\"%1\" is asked of a value that is not an object").arg(QLatin1String(key)));
    const auto it = object.find(key);
    if (it == object.end() || it->is_null())
        Malformed(QStringLiteral("\"%1\" is missing").arg(QLatin1String(key)));
    return *it;
}

const nlohmann::json* TokenizerJson::Optional(const nlohmann::json& object, const char* key)
{
    if (!object.is_object())
        return nullptr;
    const auto it = object.find(key);
    return it == object.end() || it->is_null() ? nullptr : &*it;
}

bool TokenizerJson::Bool(const nlohmann::json& object, const char* key, bool fallback)
{
    const nlohmann::json* value = Optional(object, key);
    if (!value)
        return fallback;
    if (!value->is_boolean())
        Malformed(QStringLiteral("\"%1\" is not true or false").arg(QLatin1String(key)));
    return value->get<bool>();
}

std::u32string TokenizerJson::Text(const nlohmann::json& object, const char* key)
{
    return Text(Member(object, key));
}

std::u32string TokenizerJson::Text(const nlohmann::json& value)
{
    if (!value.is_string())
        Malformed(QStringLiteral("a text is expected"));
    return Decode(value.get_ref<const std::string&>());
}

std::u32string TokenizerJson::Decode(const std::string& utf8)
{
    return TokenizerText::ToCodePoints(QString::fromStdString(utf8));
}

TokenVocabulary TokenizerJson::Vocabulary(const nlohmann::json& model)
{
    const nlohmann::json& vocab = Member(model, "vocab");
    if (!vocab.is_object())
        Malformed(QStringLiteral("the vocabulary is not an object"));
    TokenVocabulary result;
    result.reserve(vocab.size());
    for (auto it = vocab.begin(); it != vocab.end(); ++it)
        result[Decode(it.key())] = Integer(it.value());
    return result;
}

std::int64_t TokenizerJson::Integer(const nlohmann::json& value)
{
    if (!value.is_number_integer())
        Malformed(QStringLiteral("a whole number is expected"));
    return value.get<std::int64_t>();
}

} // namespace vanrik
