#pragma once

#include <cstdint>
#include <string>
#include <unordered_map>
#include <vector>

namespace vanrik {

// Cuts the added tokens out of a text: at each position the longest added token that starts there, left to right.
class AddedTokenSplitter
{
public:
    void Add(const std::u32string& token);
    // The text between the tokens and the tokens themselves, in order; never an empty piece.
    std::vector<std::u32string> Split(const std::u32string& text) const;

private:
    static std::uint64_t Key(std::size_t node, char32_t c) { return (static_cast<std::uint64_t>(node) << 21) | c; }

    std::unordered_map<std::uint64_t, std::size_t> m_children;
    // Per node: the length of the token that ends there, or 0.
    std::vector<std::size_t> m_tokenLength{0};
};

} // namespace vanrik
