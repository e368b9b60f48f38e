#pragma once

#include "ai/ITokenizerModel.h"

#include <nlohmann/json_fwd.hpp>

#include <QString>

#include <cstdint>
#include <string>

namespace vanrik {

// Reading helpers for tokenizer.json: a missing or mistyped member is a FormatError, an unknown stage kind a
// NotSupportedError that names it.
class TokenizerJson
{
public:
    // The "type" of a stage object.
    static std::string Kind(const nlohmann::json& stage, const char* stageName);
    [[noreturn]] static void Unsupported(const char* stageName, const std::string& kind);
    [[noreturn]] static void Malformed(const QString& what);

    static const nlohmann::json& Member(const nlohmann::json& object, const char* key);
    // A member that may be missing or null.
    static const nlohmann::json* Optional(const nlohmann::json& object, const char* key);
    static bool Bool(const nlohmann::json& object, const char* key, bool fallback);
    static std::u32string Text(const nlohmann::json& object, const char* key);
    static std::u32string Text(const nlohmann::json& value);
    static std::u32string Decode(const std::string& utf8);
    static std::int64_t Integer(const nlohmann::json& value);
    // The "vocab" object of a model: token to id.
    static TokenVocabulary Vocabulary(const nlohmann::json& model);
};

} // namespace vanrik
