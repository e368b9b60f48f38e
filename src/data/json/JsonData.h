#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace vanrik {

enum class JsonKind : std::uint8_t { Null, Bool, Number, String, Array, Object };

// The storage behind a parsed document: nodes in one vector, texts (UTF-8 strings, keys and the raw text of numbers)
// in one buffer. Each node knows its parent and its place there, so any value can name its path.
struct JsonData
{
    static constexpr std::uint32_t kNoParent = 0xFFFFFFFFu;

    struct Node
    {
        JsonKind kind = JsonKind::Null;
        bool boolValue = false;
        bool isInteger = false;  // a number without fraction or exponent that fits 64 bits
        bool isUnsigned = false; // such an integer above the signed range, kept in u
        std::uint32_t parent = kNoParent;
        std::uint32_t slot = 0; // index among the parent's items or members
        union {
            std::int64_t i = 0;
            std::uint64_t u;
        };
        std::uint32_t textOffset = 0; // strings and raw numbers
        std::uint32_t textLength = 0;
        std::uint32_t first = 0; // containers: first entry in items or members
        std::uint32_t count = 0;
    };

    struct Member
    {
        std::uint32_t keyOffset;
        std::uint32_t keyLength;
        std::uint32_t node;
    };

    std::vector<Node> nodes;
    std::vector<std::uint32_t> items;
    std::vector<Member> members;
    std::string text;

    std::string_view textOf(std::uint32_t offset, std::uint32_t length) const noexcept
    {
        return std::string_view(text.data() + offset, length);
    }
};

} // namespace vanrik
