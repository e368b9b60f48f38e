#pragma once

#include <nlohmann/json_fwd.hpp>

#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <vector>

namespace vanrik {

// The "post_processor" of tokenizer.json for one text: the special tokens around the encoded sequence.
class TokenPostProcessor
{
public:
    using Lookup = std::function<std::optional<std::int64_t>(const std::u32string&)>;
    // lookup finds the id of a special token that the file names only by its text.
    TokenPostProcessor(const nlohmann::json& postProcessor, const Lookup& lookup);

    // The number of ids Apply adds, which truncation keeps room for.
    std::size_t AddedCount() const;
    std::vector<std::int64_t> Apply(std::vector<std::int64_t> ids) const;
    // The largest id Apply adds; none when it adds none.
    std::optional<std::int64_t> MaxId() const;

private:
    struct Item
    {
        bool sequence = false;
        std::vector<std::int64_t> ids;
    };
    using Stage = std::vector<Item>;

    void Add(const nlohmann::json& postProcessor, const Lookup& lookup);

    std::vector<Stage> m_stages;
};

} // namespace vanrik
