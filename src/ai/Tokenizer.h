#pragma once

#include <QByteArray>
#include <QString>

#include <cstdint>
#include <memory>
#include <optional>
#include <vector>

namespace vanrik {

// One text as the embedding model reads it.
struct TokenizerEncoding
{
    std::vector<std::int64_t> Ids;
    std::vector<std::int64_t> AttentionMask;
};

// Turns text into model token ids as a tokenizer.json describes it.
class Tokenizer
{
public:
    // Throws FormatError for a malformed file and NotSupportedError naming any kind it does not know.
    static std::unique_ptr<Tokenizer> FromJson(const QByteArray& json);

    virtual ~Tokenizer() = default;
    virtual TokenizerEncoding Encode(const QString& text) const = 0;
    // The most ids one encoding has, special tokens included, when the file truncates.
    virtual std::optional<std::size_t> MaxLength() const { return std::nullopt; }
    // The largest id an encoding can hold (vocabulary, added and special tokens); none when not known.
    virtual std::optional<std::int64_t> MaxId() const { return std::nullopt; }
};

} // namespace vanrik
