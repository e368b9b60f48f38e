#include "ai/AddedTokenSplitter.h"

namespace vanrik {

void AddedTokenSplitter::Add(const std::u32string& token)
{
    if (token.empty())
        return;
    std::size_t node = 0;
    for (const char32_t c : token) {
        const auto [it, inserted] = m_children.try_emplace(Key(node, c), m_tokenLength.size());
        if (inserted)
            m_tokenLength.push_back(0);
        node = it->second;
    }
    m_tokenLength[node] = token.size();
}

std::vector<std::u32string> AddedTokenSplitter::Split(const std::u32string& text) const
{
    std::vector<std::u32string> result;
    if (m_children.empty()) {
        if (!text.empty())
            result.push_back(text);
        return result;
    }
    std::size_t start = 0;
    std::size_t i = 0;
    while (i < text.size()) {
        std::size_t node = 0;
        std::size_t match = 0;
        for (std::size_t j = i; j < text.size(); ++j) {
            const auto it = m_children.find(Key(node, text[j]));
            if (it == m_children.end())
                break;
            node = it->second;
            if (m_tokenLength[node] > 0)
                match = m_tokenLength[node];
        }
        if (match == 0) {
            ++i;
            continue;
        }
        if (i > start)
            result.push_back(text.substr(start, i - start));
        result.push_back(text.substr(i, match));
        i += match;
        start = i;
    }
    if (start < text.size())
        result.push_back(text.substr(start));
    return result;
}

} // namespace vanrik
